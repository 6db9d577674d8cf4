// The routes under the root layout as one stack: a screen fills the frame; a modal route is
// drawn over the screen that was shown when it opened. That screen stays mounted behind it, as
// the very element the router drew, so it keeps its state and nothing in it starts again; while
// the modal is open it goes on seeing its own address.
// A page that starts on a modal route is given the start screen beneath it first, the way the
// app would have opened it: the start screen, then the modal pushed over it.
import { lazy, Suspense, useContext, useEffect, useMemo, useRef, type ReactNode } from 'react';
import {
  matchRoutes,
  NavigationType,
  // The router offers no other way to show part of the page an address of its own while keeping
  // the element the router drew (and with it the router's navigation); the version is pinned.
  UNSAFE_LocationContext as LocationContext,
  useLocation,
  useNavigate,
  useOutlet,
  type Location,
  type Path,
  type RouteObject,
} from 'react-router';
import { useGoBack } from '@/hooks';
import { RouteChunkBoundary, RouteChunkError } from './lazyRoute';
import { whenIdleAfterFirstScreen } from './routePreload';

// The modal frame, with the focus trap it holds, is fetched once the first screen is up (or by
// the first modal, if that comes sooner): no first screen carries it.
const loadModalPresentation = () =>
  import('./ModalPresentation').then(
    (module) => ({ default: module.ModalPresentation }),
    (error: unknown) => {
      throw new RouteChunkError(error);
    },
  );
const ModalPresentation = lazy(loadModalPresentation);

/** The screen beneath a modal that the page started on. */
export const START_SCREEN = '/';

interface ShownScreen {
  element: ReactNode;
  location: Location;
}

export interface RouteStackProps {
  /** Routes presented as a modal over the screen behind them. */
  modals: RouteObject[];
}

export function RouteStack({ modals }: RouteStackProps) {
  const outlet = useOutlet();
  const location = useLocation();
  const locationContext = useContext(LocationContext);
  const navigate = useNavigate();
  const isModal = matchRoutes(modals, location) !== null;

  useEffect(() => whenIdleAfterFirstScreen(() => void loadModalPresentation().catch(() => undefined)), []);

  // The screen last drawn; a modal is drawn over it.
  const shown = useRef<ShownScreen | null>(null);
  if (!isModal) shown.current = { element: outlet, location };
  const screen = shown.current;
  // Without an entry of the page's own to go back to, dismissing replaces the modal by the screen behind.
  const dismiss = useGoBack(screen?.location ?? START_SCREEN);

  // Started on a modal: the modal waits here while the start screen is drawn beneath it.
  const waiting = useRef<{ path: Path; state: unknown } | null>(null);
  useEffect(() => {
    if (isModal && !screen && !waiting.current) {
      const { pathname, search, hash } = location;
      waiting.current = { path: { pathname, search, hash }, state: location.state as unknown };
      void navigate(START_SCREEN, { replace: true });
    } else if (!isModal && screen && waiting.current) {
      const { path, state } = waiting.current;
      waiting.current = null;
      void navigate(path, { state });
    }
  }, [isModal, screen, location, navigate]);

  // Behind a modal, the screen keeps the address it was drawn for.
  const screenLocation = screen?.location;
  const behindModal = useMemo(
    () => (screenLocation ? { location: screenLocation, navigationType: NavigationType.Pop } : null),
    [screenLocation],
  );

  if (isModal && !screen) return null;
  return (
    <>
      <LocationContext.Provider value={isModal && behindModal ? behindModal : locationContext}>
        {/* The same element whether a modal is open or not, so the screen is never remounted. */}
        <div inert={isModal} style={{ display: 'contents' }}>
          {screen?.element}
        </div>
      </LocationContext.Provider>
      {isModal ? (
        <RouteChunkBoundary>
          <Suspense fallback={null}>
            <ModalPresentation onDismiss={dismiss}>{outlet}</ModalPresentation>
          </Suspense>
        </RouteChunkBoundary>
      ) : null}
    </>
  );
}
