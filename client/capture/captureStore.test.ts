import { beforeEach, describe, expect, it, vi } from 'vitest';
import {
  captureRouteFor,
  clearCapture,
  readCapture,
  resolveCaptureScreenInput,
  routeForCapture,
  stashCapture,
} from './captureStore';

beforeEach(() => clearCapture());

describe('capture store', () => {
  it('keeps a long text out of the route', () => {
    const text = 'word '.repeat(5000).trim();
    const route = routeForCapture({ text, sourceUrl: null });
    expect(route).toMatch(/^\/capture\?capture=\d+$/);
    const id = new URLSearchParams(route!.split('?')[1]).get('capture');
    expect(readCapture(id)?.text).toBe(text);
  });

  it('keeps the id for the same text and source, and starts afresh after a clear', () => {
    const first = stashCapture({ text: ' Same text ', sourceUrl: 'https://a.example' });
    expect(stashCapture({ text: 'Same text', sourceUrl: 'https://a.example' })).toBe(first);
    expect(stashCapture({ text: 'Same text', sourceUrl: null })?.id).not.toBe(first?.id);
    const before = stashCapture({ text: 'Same text' });
    clearCapture();
    expect(stashCapture({ text: 'Same text' })?.id).not.toBe(before?.id);
  });

  it('moves the entry of a repeated capture to the newer host number, keeping its id', () => {
    const first = stashCapture({ text: 'Same text', serial: 4 })!;
    const again = stashCapture({ text: 'Same text', serial: 5 })!;
    expect(again).toMatchObject({ id: first.id, serial: 5 });
    expect(readCapture(first.id)?.serial).toBe(5);
    // Without a number (a link from elsewhere) the entry stays as it is.
    expect(stashCapture({ text: 'Same text' })).toBe(again);
  });

  it.each([
    [{ text: '   ' }],
    [{ text: 42 }],
    [null],
  ])('ignores a capture without text: %j', (capture) => {
    expect(routeForCapture(capture as never)).toBeNull();
  });

  it('keeps a shortened mark, and an unreadable clipboard as an entry without text', () => {
    const shortened = stashCapture({ text: 'Beginning', shortened: true })!;
    expect(shortened).toMatchObject({ text: 'Beginning', shortened: true, unreadable: false });
    // The whole text of the same beginning is another capture.
    expect(stashCapture({ text: 'Beginning' })?.id).not.toBe(shortened.id);
    const route = routeForCapture({ text: '', sourceUrl: 'https://x.example', unreadable: true });
    const id = new URLSearchParams(route!.split('?')[1]).get('capture');
    expect(readCapture(id)).toMatchObject({ text: '', sourceUrl: null, shortened: false, unreadable: true });
    expect(routeForCapture({ text: '', unreadable: true })).toBe(route);
  });

  it.each([
    ['https://example.com/a', 'https://example.com/a'],
    ['  HTTP://example.com  ', 'HTTP://example.com'],
    ['file:///etc/passwd', null],
    ['javascript:alert(1)', null],
    ['example.com', null],
    [null, null],
  ])('keeps the source %j as %j', (sourceUrl, expected) => {
    expect(stashCapture({ text: `t ${String(sourceUrl)}`, sourceUrl })?.sourceUrl).toBe(expected);
  });
});

describe('resolveCaptureScreenInput', () => {
  it('reads a stored capture by its id', () => {
    const entry = stashCapture({ text: 'Stored', sourceUrl: 'https://s.example' })!;
    const id = new URLSearchParams(captureRouteFor(entry).split('?')[1]).get('capture');
    expect(resolveCaptureScreenInput({ capture: id })).toEqual({ text: 'Stored', sourceUrl: 'https://s.example', shortened: false, unreadable: false });
  });

  it.each([
    [{ text: '  hello  ', sourceUrl: ' https://x.example ' }, { text: 'hello', sourceUrl: 'https://x.example', shortened: false, unreadable: false }],
    [{ text: 'hello', sourceUrl: 'ftp://x.example' }, { text: 'hello', sourceUrl: null, shortened: false, unreadable: false }],
    [{ text: 'hello', sourceUrl: '' }, { text: 'hello', sourceUrl: null, shortened: false, unreadable: false }],
    [{ text: ['a', 'b'] }, { text: 'a', sourceUrl: null, shortened: false, unreadable: false }],
    [{ capture: 'gone' }, { text: '', sourceUrl: null, shortened: false, unreadable: false }],
    [{}, { text: '', sourceUrl: null, shortened: false, unreadable: false }],
  ])('falls back to the plain parameters %j', (params, expected) => {
    expect(resolveCaptureScreenInput(params)).toEqual(expected);
  });
});

describe('capture store across a reload of the window', () => {
  it('shows the same text again after a reload, and nothing once dismissed', async () => {
    const route = routeForCapture({ text: 'Das Wetter ist heute schön.', sourceUrl: 'https://news.example/a' });
    const id = new URLSearchParams(route!.split('?')[1]).get('capture');

    vi.resetModules();
    const reloaded = await import('./captureStore');
    expect(reloaded.readCapture(id)).toEqual({ id, text: 'Das Wetter ist heute schön.', sourceUrl: 'https://news.example/a', shortened: false, unreadable: false });
    // A later capture does not reuse the restored id.
    expect(reloaded.stashCapture({ text: 'Another text' })?.id).not.toBe(id);

    reloaded.clearCapture();
    vi.resetModules();
    const afterDismiss = await import('./captureStore');
    expect(afterDismiss.useCaptureStore.getState().current).toBeNull();
  });

  it('keeps the host number of the shown capture across a reload', async () => {
    const route = routeForCapture({ text: 'Numbered', sourceUrl: null, serial: 9 });
    const id = new URLSearchParams(route!.split('?')[1]).get('capture');
    vi.resetModules();
    const reloaded = await import('./captureStore');
    expect(reloaded.readCapture(id)?.serial).toBe(9);
    reloaded.clearCapture();
  });

  it('ignores a malformed stored entry', async () => {
    sessionStorage.setItem('quillo.capture.7', '{"id":"7","text":42}');
    vi.resetModules();
    const reloaded = await import('./captureStore');
    expect(reloaded.useCaptureStore.getState().current).toBeNull();
    sessionStorage.clear();
  });
});
