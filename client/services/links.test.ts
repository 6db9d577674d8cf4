import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { i18n, init } from '@/i18n';
import { buildWordRoute, normaliseShareContent, openExternalUrl, routeSegment, shareOrCopyLink } from './links';

afterEach(() => {
  delete window.__DESKTOP_HOST__;
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

describe('openExternalUrl', () => {
  let opened: ReturnType<typeof vi.fn<(...args: unknown[]) => void>>;
  beforeEach(() => {
    opened = vi.fn<(...args: unknown[]) => void>();
    vi.spyOn(window, 'open').mockImplementation((...args) => {
      opened(...args);
      return null;
    });
  });

  it.each([
    ['https://example.com/a', 'https://example.com/a'],
    ['  https://example.com/b  ', 'https://example.com/b'],
    ['HTTP://EXAMPLE.COM', 'HTTP://EXAMPLE.COM'],
  ])('opens %j in a browser tab', async (address, expected) => {
    await openExternalUrl(address);
    expect(opened).toHaveBeenCalledWith(expected, '_blank', 'noopener,noreferrer');
  });

  it.each([
    ['mailto:someone@example.com'],
    ['javascript:alert(1)'],
    ['file:///etc/passwd'],
    ['quillo://callback?code=1'],
    ['example.com'],
    ['https:/example.com'],
    [''],
  ])('ignores %j', async (address) => {
    const open = vi.fn(() => Promise.resolve());
    window.__DESKTOP_HOST__ = { shell: { open } };
    await openExternalUrl(address);
    expect(open).not.toHaveBeenCalled();
    expect(opened).not.toHaveBeenCalled();
  });

  it('hands the address to the system browser in the desktop host', async () => {
    const open = vi.fn(() => Promise.resolve());
    window.__DESKTOP_HOST__ = { shell: { open } };
    await openExternalUrl(' https://example.com/c');
    expect(open).toHaveBeenCalledWith('https://example.com/c');
    expect(opened).not.toHaveBeenCalled();
  });

  it('falls back to the page when the host refuses', async () => {
    window.__DESKTOP_HOST__ = { shell: { open: () => Promise.reject(new Error('denied')) } };
    await openExternalUrl('https://example.com/d');
    expect(opened).toHaveBeenCalledWith('https://example.com/d', '_blank', 'noopener,noreferrer');
  });
});

describe('buildWordRoute', () => {
  it.each([
    [true, { vocabularyId: 'v1', attachmentId: 'a1' }, '/(protected)/vocabularys?vocabularyId=v1'],
    [true, { attachmentId: 'a1' }, '/(protected)/vocabularys?wordId=a1'],
    [false, { vocabularyId: 'v1', attachmentId: 'a1' }, '/vocabulary/v1?by=vocabulary'],
    [false, { attachmentId: 'a1' }, '/vocabulary/a1'],
    [true, { vocabularyId: 'v1&wordId=x#y' }, '/(protected)/vocabularys?vocabularyId=v1%26wordId%3Dx%23y'],
    [true, { attachmentId: 'a 1?b' }, '/(protected)/vocabularys?wordId=a%201%3Fb'],
    [false, { vocabularyId: '../practice/s1?x' }, '/vocabulary/..%2Fpractice%2Fs1%3Fx?by=vocabulary'],
    [false, { attachmentId: '"><img src=x>' }, '/vocabulary/%22%3E%3Cimg%20src%3Dx%3E'],
  ])('tablet %s %j gives %s', (isTablet, ids, expected) => {
    expect(buildWordRoute(isTablet, ids)).toBe(expected);
  });
});

describe('routeSegment', () => {
  it.each<[unknown, string]>([
    ['uv-1', 'uv-1'],
    ['a/b', 'a%2Fb'],
    ['50%', '50%25'],
    ['#top', '%23top'],
    ['日本', '%E6%97%A5%E6%9C%AC'],
    [42, '42'],
    [null, ''],
    ['\uD800x', '%EF%BF%BDx'],
  ])('%j → %j', (id, segment) => {
    expect(routeSegment(id)).toBe(segment);
  });
});

describe('shareOrCopyLink', () => {
  it.each([
    [{ message: ' https://q.example/s/1 ', url: 'https://q.example/s/1' }, { url: 'https://q.example/s/1' }],
    [{ message: 'Look: https://q.example/s/1', url: 'https://q.example/s/1' }, { text: 'Look: https://q.example/s/1' }],
    [{ message: 'Look', url: 'https://q.example/s/1' }, { text: 'Look', url: 'https://q.example/s/1' }],
    [{ message: 'Look' }, { text: 'Look' }],
  ])('shares %j as %j', (content, expected) => {
    expect(normaliseShareContent(content)).toEqual(expected);
  });

  const options = {
    url: 'https://q.example/s/1',
    content: { message: 'Look', url: 'https://q.example/s/1' },
    copiedTitle: 'Copied',
    copiedMessage: 'Link copied.',
  };

  it('copies and says so when there is no share sheet', async () => {
    const writeText = vi.fn(() => Promise.resolve());
    vi.stubGlobal('navigator', { ...navigator, share: undefined, clipboard: { writeText } });
    const alert = vi.spyOn(window, 'alert').mockImplementation(() => undefined);
    await shareOrCopyLink(options);
    await vi.waitFor(() => expect(alert).toHaveBeenCalledWith('Copied\n\nLink copied.'));
    expect(writeText).toHaveBeenCalledWith('https://q.example/s/1');
  });

  // A refused copy is not reported as copied: the notice shows the address to copy by hand.
  it('shows the address itself, under a title that does not say copied, when copying is refused', async () => {
    await init();
    await i18n.changeLanguage('en');
    const writeText = vi.fn(() => Promise.reject(new Error('denied')));
    const share = vi.fn(() => Promise.reject(new Error('cancelled')));
    vi.stubGlobal('navigator', { ...navigator, share, clipboard: { writeText } });
    const alert = vi.spyOn(window, 'alert').mockImplementation(() => undefined);
    await shareOrCopyLink(options);
    expect(share).toHaveBeenCalled();
    await vi.waitFor(() =>
      expect(alert).toHaveBeenCalledWith('Copy this link\n\nThe link could not be copied. Copy it by hand:\n\nhttps://q.example/s/1'),
    );
  });

  it('never uses a share sheet inside the desktop host', async () => {
    const share = vi.fn(() => Promise.resolve());
    const writeText = vi.fn(() => Promise.resolve());
    vi.stubGlobal('navigator', { ...navigator, share, clipboard: { writeText } });
    const message = vi.fn(() => Promise.resolve());
    window.__DESKTOP_HOST__ = { dialog: { message } };
    await shareOrCopyLink(options);
    expect(share).not.toHaveBeenCalled();
    await vi.waitFor(() => expect(message).toHaveBeenCalledWith('Link copied.', { title: 'Copied', kind: 'info' }));
  });
});
