import { createBrowserRouter, RouterProvider } from 'react-router';
import { registerRoot, startRoot, type RootProps } from './rootRegistry';
import { APP_ROUTES } from './shell/appRoutes';

// The desktop host opens its windows on "index.html": that file is the app's start, not a route.
if (window.location.pathname === '/index.html') {
  window.history.replaceState(window.history.state, '', `/${window.location.search}${window.location.hash}`);
}

registerRoot('main', () => {
  const router = createBrowserRouter(APP_ROUTES);
  return Promise.resolve(function MainApp() {
    return <RouterProvider router={router} />;
  });
});
registerRoot('ShareDialog', async () => {
  const { ShareDialog } = await import('./capture/ShareDialog');
  return function ShareDialogRoot({ sharedText }: RootProps) {
    return <ShareDialog sharedText={typeof sharedText === 'string' ? sharedText : ''} />;
  };
});

const container = document.getElementById('root');
if (container) void startRoot('main', container);
