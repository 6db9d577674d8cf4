// The windows held to the first-load budget, and the dynamic imports known to wait until after a
// first screen. Any other dynamic import that a window's first load reaches is counted as drawn
// at once: a lazy view joins its window's budget until it is listed here with its reason.
import type { Deferred, WindowKind } from './firstLoad.mts';

/** Brotli bytes a window may fetch before its first screen. */
export const BUDGET_BYTES = 200_000;

export const WINDOWS: readonly WindowKind[] = [
  {
    // The app starts on "/": the gate in front of the tabs sends a signed-out learner on to the
    // sign-in screen inside the public layout.
    name: 'sign-in window (main window, signed out)',
    routes: ['app/(protected)/_layout.tsx', 'app/(public)/_layout.tsx', 'app/(public)/login.tsx'],
  },
  {
    // The same route in both forms: the desktop capture window's panel, and in a browser the
    // lookup page, whose view is a lazy chunk the route draws at once.
    name: 'capture window (desktop panel and browser lookup page)',
    routes: ['app/capture.tsx'],
  },
];

export const DEFERRED: Deferred = {
  'api/auth/refresh.ts': 'the session refresh: fetched with the first answer 401',
  'api/auth/oauthLibrary.ts': 'the sign-in protocol: fetched by the sign-in screen once its first frame is drawn, or by a refresh or sign-out',
  'design/icons/laterGlyphs.ts': 'the glyphs no first screen draws: fetched once the first screen is up',
  // The chunk vite.config.ts names for the language identifier's trigram data.
  'language-detector': 'the language identifier: prefetched after the first screen, or fetched when a text is to be identified',
  'capture/stopwordLists.ts': "the language identifier's word lists: fetched with it",
  'desktop-window/OpenMenu.tsx': 'the right-click menu: fetched when it first opens',
  logout: 'the sign-out: fetched when the tray ends an onboarding',
  'shell/ModalPresentation.tsx': 'the modal frame: prefetched after the first screen, or fetched by the first modal',
  'api/queues/offlineQueues.ts':
    "the offline queues' storage and replay: fetched by a signed-in learner's first replay, or by the first save or choice kept for later",
  'shell/ProtectedShell.tsx': 'the tabs: fetched only for a signed-in learner',
  'capture/ShareDialog.tsx': 'the share dialog: a root of its own, started only by a host that asks for it by name',
};
