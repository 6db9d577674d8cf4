import { afterEach, describe, expect, it, vi } from 'vitest';
import { canPrintHtmlDocument, downloadHtmlDocument, shareStoryImage } from './exportFiles';
import { html } from './html';

afterEach(() => {
  delete window.__DESKTOP_HOST__;
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

function captureDownloads() {
  const names: string[] = [];
  vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (this: HTMLAnchorElement) {
    names.push(this.download);
  });
  const revoke = vi.fn();
  vi.stubGlobal('URL', Object.assign(URL, { createObjectURL: vi.fn(() => 'blob:x'), revokeObjectURL: revoke }));
  return { names, revoke };
}

describe('shareStoryImage', () => {
  it('downloads the image under a name with the id and time, releasing its address only later', async () => {
    vi.useFakeTimers();
    vi.stubGlobal('fetch', vi.fn(async () => new Response(new Blob(['png']), { status: 200 })));
    const { names, revoke } = captureDownloads();
    await shareStoryImage('https://q.example/s/abc', 'abc', 1700000000000);
    expect(names).toEqual(['quillo-story-abc-1700000000000.png']);
    expect(revoke).not.toHaveBeenCalled();
    vi.advanceTimersByTime(60_000);
    expect(revoke).toHaveBeenCalledWith('blob:x');
  });

  it('fails with the status when the image cannot be fetched', async () => {
    vi.stubGlobal('fetch', vi.fn(async () => new Response(null, { status: 404 })));
    await expect(shareStoryImage('https://q.example/s/abc', 'abc')).rejects.toThrow('Story image request failed (404)');
  });
});

describe('downloadHtmlDocument', () => {
  it('releases the temporary address a minute later', () => {
    vi.useFakeTimers();
    const { names, revoke } = captureDownloads();
    downloadHtmlDocument('script.html', html`<p>x</p>`);
    expect(names).toEqual(['script.html']);
    expect(revoke).not.toHaveBeenCalled();
    vi.advanceTimersByTime(60_000);
    expect(revoke).toHaveBeenCalledWith('blob:x');
  });
});

describe('canPrintHtmlDocument', () => {
  it('prints only in a plain browser', () => {
    expect(canPrintHtmlDocument()).toBe(true);
    window.__DESKTOP_HOST__ = {};
    expect(canPrintHtmlDocument()).toBe(false);
  });
});
