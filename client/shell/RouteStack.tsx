// The routes under the root layout as one stack: a screen fills the frame; a modal route is
// drawn over the screen that was shown when it opened, and that screen stays mounted (with its
// state) behind it. The screen is always rendered against the location it shows, so opening
// and dismissing a modal never remounts it.
// React Router warns in development that the stack's route has no trailing "*" for the routes
// rendered here: the stack's route has every route as its child, so it matches every address
// these routes match, and the warning does not apply.
import { useEffect, useRef } from 'react';
import { matchRoutes, useLocation, useRoutes, type Location, type RouteObject } from 'react-router';
import { ModalRoute } from './ModalPresentation';

/** The screen behind a modal opened straight on its address: the app's start. */
export const DEFAULT_SCREEN: Location = { pathname: '/', search: '', hash: '', state: null, key: 'default' };

function isLocation(value: unknown): value is Location {
  if (typeof value !== 'object' || value === null) return false;
  const { pathname, search, hash } = value as Record<string, unknown>;
  return typeof pathname === 'string' && typeof search === 'string' && typeof hash === 'string';
}

/**
 * The screen a modal is shown over: the one its opener named in the navigation state
 * (`backgroundLocation`), else the screen shown until now, else the app's start.
 */
export function screenBehindModal(state: unknown, shown: Location | null, screens: RouteObject[]): Location {
  const named = typeof state === 'object' && state !== null ? (state as Record<string, unknown>).backgroundLocation : undefined;
  for (const candidate of [named, shown]) {
    if (isLocation(candidate) && matchRoutes(screens, candidate) !== null) return candidate;
  }
  return DEFAULT_SCREEN;
}

export interface RouteStackProps {
  /** Routes that fill the frame. */
  screens: RouteObject[];
  /** Routes presented as a modal over the screen behind them. */
  modals: RouteObject[];
}

export function RouteStack({ screens, modals }: RouteStackProps) {
  const location = useLocation();
  const shown = useRef<Location | null>(null);
  const isModal = matchRoutes(modals, location) !== null;
  const screenLocation = isModal ? screenBehindModal(location.state, shown.current, screens) : location;
  useEffect(() => {
    shown.current = screenLocation;
  });
  const screen = useRoutes(screens, screenLocation);
  return (
    <>
      {/* The same element whether a modal is open or not, so the screen is never remounted. */}
      <div inert={isModal} style={{ display: 'contents' }}>
        {screen}
      </div>
      {isModal ? <ModalRoute routes={modals} location={location} screenBehind={screenLocation} /> : null}
    </>
  );
}
