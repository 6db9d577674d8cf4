import { act, cleanup, render, screen, waitFor } from '@testing-library/react';
import { domAnimation, LazyMotion } from 'motion/react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeAll, describe, expect, it } from 'vitest';
import { installFakeDesktopHost, removeFakeDesktopHost } from '../../tests/client-e2e/fixtures/fake-desktop-host';
import { init } from '@/i18n';
import { SideRail } from './SideRail';
import { RAIL_WIDTH } from './tabGeometry';

beforeAll(() => init());

afterEach(() => {
  cleanup();
  removeFakeDesktopHost();
});

/** How far the rail is pushed out to the right of its slot. */
function railOffset(): number {
  const slider = screen.getByTestId('side-rail').parentElement as HTMLElement;
  const match = /translateX\((-?[\d.]+)px\)/.exec(slider.style.transform);
  return match ? Number(match[1]) : 0;
}

describe('SideRail in its auto-hide form', () => {
  it('waits outside the window and slides in while the pointer is over the main window', async () => {
    installFakeDesktopHost({ label: 'main' });
    // The root layout provides the animation features the rail's motion uses.
    render(
      <LazyMotion features={domAnimation}>
        <MemoryRouter initialEntries={['/']}>
          <SideRail userInitial="A" autoHide />
        </MemoryRouter>
      </LazyMotion>,
    );
    expect(railOffset()).toBe(RAIL_WIDTH);

    act(() => document.documentElement.dispatchEvent(new Event('pointerenter')));
    await waitFor(() => expect(railOffset()).toBe(0));

    act(() => document.documentElement.dispatchEvent(new Event('pointerleave')));
    await waitFor(() => expect(railOffset()).toBe(RAIL_WIDTH));
  });

  it('stays in place when it does not auto-hide', () => {
    installFakeDesktopHost({ label: 'main' });
    render(
      <MemoryRouter initialEntries={['/']}>
        <SideRail userInitial="A" />
      </MemoryRouter>,
    );
    expect(screen.getByTestId('side-rail').dataset.autoHide).toBe('false');
    expect(railOffset()).toBe(0);
  });
});
