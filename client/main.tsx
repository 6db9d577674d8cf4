import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { createBrowserRouter, RouterProvider } from 'react-router';
import { APP_ROUTES } from './shell/appRoutes';

const container = document.getElementById('root');
if (container) {
  const router = createBrowserRouter(APP_ROUTES);
  createRoot(container).render(
    <StrictMode>
      <RouterProvider router={router} />
    </StrictMode>,
  );
}
