import { useEffect } from 'react';
import { Outlet, useNavigate } from 'react-router';
import { useAuth } from '@/api/auth';
import { routeAfterSignIn } from '@/services';

/**
 * Guards the pages seen before signing in: a signed-in learner leaves them, for a pairing
 * that was waiting for the sign-in when there is one, else for the start.
 */
export function PublicLayout() {
  const { user, isLoading } = useAuth();
  const navigate = useNavigate();
  const signedIn = user !== null;

  useEffect(() => {
    if (isLoading || !signedIn) return;
    let route = '/';
    try {
      route = routeAfterSignIn();
    } catch {
      route = '/';
    }
    void navigate(route, { replace: true });
  }, [isLoading, signedIn, navigate]);

  if (isLoading || signedIn) return null;
  return <Outlet />;
}
