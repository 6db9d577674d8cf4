import { act, cleanup, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeDesktopHost, removeFakeDesktopHost } from '../../tests/client-e2e/fixtures/fake-desktop-host';
import { RAIL_AUTO_HIDE_STORAGE_KEY, useDesktopChromeStore } from './chromeStore';
import { subscribeHostEvent } from './hostBridge';
import { usePointerOverApp } from './usePointerOverApp';

beforeEach(() => {
  localStorage.clear();
  useDesktopChromeStore.setState({ isHydrated: false, railAutoHide: false });
});

afterEach(() => {
  cleanup();
  removeFakeDesktopHost();
  vi.restoreAllMocks();
});

describe('window-chrome store', () => {
  it.each([
    [null, false],
    ['true', true],
    ['TRUE', false],
    ['false', false],
    ['1', false],
  ])('stored %j reads as %s', (stored, expected) => {
    if (stored !== null) localStorage.setItem(RAIL_AUTO_HIDE_STORAGE_KEY, stored);
    useDesktopChromeStore.getState().hydrate();
    expect(useDesktopChromeStore.getState()).toMatchObject({ isHydrated: true, railAutoHide: expected });
  });

  it('opens with the default when storage cannot be read', () => {
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new Error('denied');
    });
    useDesktopChromeStore.getState().hydrate();
    expect(useDesktopChromeStore.getState()).toMatchObject({ isHydrated: true, railAutoHide: false });
  });

  it('keeps the new value for the page when the write fails', () => {
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new Error('quota');
    });
    useDesktopChromeStore.getState().setRailAutoHide(true);
    expect(useDesktopChromeStore.getState().railAutoHide).toBe(true);
  });

  it('stores the setting as text', () => {
    useDesktopChromeStore.getState().setRailAutoHide(true);
    expect(localStorage.getItem(RAIL_AUTO_HIDE_STORAGE_KEY)).toBe('true');
  });
});

describe('usePointerOverApp', () => {
  const pointer = (type: string) => act(() => void document.documentElement.dispatchEvent(new Event(type)));

  it('follows the pointer in the desktop main window', () => {
    installFakeDesktopHost({ label: 'main' });
    const { result } = renderHook(() => usePointerOverApp());
    expect(result.current).toEqual({ isOverApp: false, isDesktopMain: true });
    pointer('pointermove');
    expect(result.current.isOverApp).toBe(true);
    pointer('pointerleave');
    expect(result.current.isOverApp).toBe(false);
    pointer('pointerenter');
    expect(result.current.isOverApp).toBe(true);
  });

  it.each([{ label: 'capture' }, null])('stays false outside the main window (%j)', (options) => {
    if (options) installFakeDesktopHost(options);
    const { result } = renderHook(() => usePointerOverApp());
    pointer('pointerenter');
    expect(result.current).toEqual({ isOverApp: false, isDesktopMain: false });
  });
});

describe('host events', () => {
  it('delivers events and unsubscribes even when stopped before the host confirmed', async () => {
    const host = installFakeDesktopHost();
    const handler = vi.fn();
    const stop = subscribeHostEvent('quit-onboarding', handler);
    stop();
    await Promise.resolve();
    await Promise.resolve();
    expect(host.listenerCount('quit-onboarding')).toBe(0);

    const live = subscribeHostEvent('clipboard-capture', handler);
    await vi.waitFor(() => expect(host.listenerCount('clipboard-capture')).toBe(1));
    host.emit('clipboard-capture', { text: 'hi', sourceUrl: null });
    expect(handler).toHaveBeenCalledWith(expect.objectContaining({ event: 'clipboard-capture', payload: { text: 'hi', sourceUrl: null } }));
    live();
    await vi.waitFor(() => expect(host.listenerCount('clipboard-capture')).toBe(0));
  });

  it('is inert without a bridge', () => {
    expect(() => subscribeHostEvent('x', vi.fn())()).not.toThrow();
  });
});
