import { afterEach, describe, expect, it, vi } from 'vitest';
import { POPUP_RETURN_MESSAGE, PopupBlockedError, relayPopupReturn, runAuthPopup } from './popup';

afterEach(() => {
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

function fakePopup() {
  const popup = { closed: false, close: vi.fn(() => (popup.closed = true)) };
  vi.spyOn(window, 'open').mockReturnValue(popup as unknown as Window);
  return popup;
}

function post(data: unknown, origin: string, source: unknown) {
  window.dispatchEvent(new MessageEvent('message', { data, origin, source: source as Window }));
}

describe('sign-in pop-up', () => {
  it('accepts the return only from its own pop-up on this origin', async () => {
    const popup = fakePopup();
    const outcome = runAuthPopup('https://id.example/auth');
    const message = { type: POPUP_RETURN_MESSAGE, url: 'http://localhost:3000/callback?code=c&state=s' };
    post({ ...message, url: 'http://localhost:3000/callback?code=forged' }, 'https://evil.example', popup);
    post({ ...message, url: 'http://localhost:3000/callback?code=forged' }, window.location.origin, window);
    post({ type: 'other', url: 'x' }, window.location.origin, popup);
    post(message, window.location.origin, popup);
    expect(await outcome).toBe(message.url);
    expect(popup.close).toHaveBeenCalled();
  });

  it('answers null when the learner closes the pop-up', async () => {
    vi.useFakeTimers();
    const popup = fakePopup();
    const outcome = runAuthPopup('https://id.example/auth');
    popup.closed = true;
    await vi.advanceTimersByTimeAsync(2500);
    expect(await outcome).toBeNull();
  });

  it('keeps a return that arrives just after the pop-up was seen closed', async () => {
    vi.useFakeTimers();
    const popup = fakePopup();
    const outcome = runAuthPopup('https://id.example/auth');
    popup.closed = true;
    await vi.advanceTimersByTimeAsync(1200);
    const message = { type: POPUP_RETURN_MESSAGE, url: 'http://localhost:3000/callback?code=late&state=s' };
    post(message, window.location.origin, popup);
    expect(await outcome).toBe(message.url);
  });

  it('reports a blocked pop-up', async () => {
    vi.spyOn(window, 'open').mockReturnValue(null);
    await expect(runAuthPopup('https://id.example/auth')).rejects.toBeInstanceOf(PopupBlockedError);
  });

  it('hands the return to the opener with this origin as the only allowed target', () => {
    const postMessage = vi.fn();
    vi.stubGlobal('opener', { postMessage });
    vi.spyOn(window, 'close').mockImplementation(() => undefined);
    expect(relayPopupReturn()).toBe(true);
    expect(postMessage).toHaveBeenCalledWith({ type: POPUP_RETURN_MESSAGE, url: window.location.href }, window.location.origin);
  });

  it('does nothing in a page that no pop-up opener waits for', () => {
    vi.stubGlobal('opener', null);
    expect(relayPopupReturn()).toBe(false);
  });
});
