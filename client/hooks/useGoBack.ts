import { useCallback } from 'react';
import { useLocation, useNavigate, type To } from 'react-router';

/**
 * Goes back when this page has an earlier entry of its own to go back to, else replaces the
 * address by `fallback`. A page opened straight on its address (a deep link, a fresh tab) has
 * no entry of ours behind it: going back there would leave the app.
 */
export function useGoBack(fallback: To): () => void {
  const navigate = useNavigate();
  // The router keys the page's first entry "default"; every entry it pushed has a key of its own.
  const opened = useLocation().key === 'default';
  return useCallback(() => {
    if (opened) void navigate(fallback, { replace: true });
    else void navigate(-1);
  }, [opened, navigate, fallback]);
}
