import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { createBrowserRouter, RouterProvider } from 'react-router';
import { APP_ROUTES } from './shell/appRoutes';

// The desktop host opens its windows on "index.html": that file is the app's start, not a route.
if (window.location.pathname === '/index.html') {
  window.history.replaceState(window.history.state, '', `/${window.location.search}${window.location.hash}`);
}

const container = document.getElementById('root');
if (container) {
  const router = createBrowserRouter(APP_ROUTES);
  createRoot(container).render(
    <StrictMode>
      <RouterProvider router={router} />
    </StrictMode>,
  );
}
