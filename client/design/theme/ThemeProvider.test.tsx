import { act, cleanup, render, renderHook } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ThemeProvider, useTheme } from './ThemeProvider';
import { useReducedMotion } from './useReducedMotion';

type Listener = (event: { matches: boolean }) => void;

/** A matchMedia whose answers the test controls; unknown queries answer false. */
function stubMatchMedia(answers: Record<string, boolean>) {
  const listeners = new Map<string, Listener[]>();
  vi.stubGlobal(
    'matchMedia',
    vi.fn((query: string) => ({
      matches: answers[query] ?? false,
      addEventListener: (_: string, l: Listener) => listeners.set(query, [...(listeners.get(query) ?? []), l]),
      removeEventListener: () => undefined,
    })),
  );
  return (query: string, matches: boolean) => listeners.get(query)?.forEach((l) => l({ matches }));
}

function SchemeProbe() {
  const theme = useTheme();
  return <span data-testid="probe">{`${theme.palette}/${theme.scheme}`}</span>;
}

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

describe('ThemeProvider', () => {
  it.each([
    ['light', 'garnet', {}, 'garnet/light'],
    ['dark', 'garnet', { '(prefers-color-scheme: light)': true }, 'garnet/dark'],
    ['system', 'alpine', { '(prefers-color-scheme: light)': true }, 'alpine/light'],
    ['system', 'alpine', {}, 'alpine/dark'],
    ['dark', 'no-such-palette', {}, 'default/dark'],
  ] as const)('mode %s, palette %s', (mode, palette, answers, expected) => {
    stubMatchMedia(answers);
    const { getByTestId } = render(
      <ThemeProvider mode={mode} palette={palette}>
        <SchemeProbe />
      </ThemeProvider>,
    );
    expect(getByTestId('probe').textContent).toBe(expected);
  });

  it('follows a system scheme change in system mode', () => {
    const emit = stubMatchMedia({});
    const { getByTestId } = render(
      <ThemeProvider mode="system" palette="terra">
        <SchemeProbe />
      </ThemeProvider>,
    );
    act(() => emit('(prefers-color-scheme: light)', true));
    expect(getByTestId('probe').textContent).toBe('terra/light');
  });

  it('paints its very first frame in the system scheme (no dark frame before light)', () => {
    stubMatchMedia({ '(prefers-color-scheme: light)': true });
    const frames: string[] = [];
    function FrameRecorder() {
      const theme = useTheme();
      frames.push(theme.scheme);
      return null;
    }
    render(
      <ThemeProvider mode="system">
        <FrameRecorder />
      </ThemeProvider>,
    );
    expect(frames).not.toContain('dark');
  });

  it('gives the default dark theme outside any provider', () => {
    const { getByTestId } = render(<SchemeProbe />);
    expect(getByTestId('probe').textContent).toBe('default/dark');
  });
});

describe('useReducedMotion', () => {
  it('follows the media query and its changes', () => {
    const emit = stubMatchMedia({ '(prefers-reduced-motion: reduce)': false });
    const { result } = renderHook(() => useReducedMotion());
    expect(result.current).toBe(false);
    act(() => emit('(prefers-reduced-motion: reduce)', true));
    expect(result.current).toBe(true);
  });

  it('is true when the page cannot evaluate media queries, false when the query throws', () => {
    vi.stubGlobal('matchMedia', undefined);
    expect(renderHook(() => useReducedMotion()).result.current).toBe(true);
    vi.stubGlobal('matchMedia', () => {
      throw new Error('unsupported');
    });
    expect(renderHook(() => useReducedMotion()).result.current).toBe(false);
  });
});
