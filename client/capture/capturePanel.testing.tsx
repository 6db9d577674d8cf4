// Test support: the capture screen rendered as the capture panel window shows it, and the state
// each test starts from.
import { QueryClient, QueryClientProvider, type QueryKey } from '@tanstack/react-query';
import { cleanup, render } from '@testing-library/react';
import type { ReactNode } from 'react';
import { MemoryRouter, Route, Routes } from 'react-router';
import { afterEach, beforeEach, vi } from 'vitest';
import type { DesktopHost } from '../desktop';
import { clearCapture } from './captureStore';
import { CaptureScreen } from './CaptureScreen';
import { signInAs } from './stubLookupService';

/** Makes this window the host's capture panel: its commands and its hiding, recorded. */
export function installPanelHost() {
  const invoke = vi.fn((..._args: unknown[]) => Promise.resolve(null));
  const hide = vi.fn(() => Promise.resolve());
  const host: DesktopHost = {
    core: { invoke },
    event: { listen: () => Promise.resolve(() => undefined) },
    webviewWindow: { getCurrentWebviewWindow: () => ({ label: 'capture', hide }) },
  };
  window.__DESKTOP_HOST__ = host;
  return { invoke, hide };
}

/**
 * Renders the capture screen at `route`, with `beside` next to it inside the router; `cached`
 * is what the page's query cache already holds, as a panel that has shown a capture before.
 */
export function renderCaptureScreen(route: string, beside?: ReactNode, cached: ReadonlyArray<[QueryKey, unknown]> = []) {
  const queryClient = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  for (const [key, data] of cached) queryClient.setQueryData(key, data);
  return render(
    <QueryClientProvider client={queryClient}>
      <MemoryRouter initialEntries={[route]}>
        <Routes>
          <Route
            path="/capture"
            element={
              <>
                <CaptureScreen />
                {beside}
              </>
            }
          />
        </Routes>
      </MemoryRouter>
    </QueryClientProvider>,
  );
}

/** Each test of the file starts signed in with nothing captured, and leaves no host or stubs behind. */
export function freshCapturePanelPerTest(): void {
  beforeEach(() => {
    localStorage.clear();
    clearCapture();
    signInAs('user-1');
  });
  afterEach(() => {
    cleanup();
    delete window.__DESKTOP_HOST__;
    vi.unstubAllGlobals();
  });
}
