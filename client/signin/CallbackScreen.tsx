import { useEffect } from 'react';
import { useNavigate } from 'react-router';
import { relayPopupReturn } from '@/api/auth';

/**
 * Where the provider's web redirect lands. In a sign-in pop-up it hands the return to the
 * page that opened it (which reads the answer); otherwise it leaves at once.
 */
export function CallbackScreen() {
  const navigate = useNavigate();
  useEffect(() => {
    if (relayPopupReturn()) return;
    if (window.history.length > 1) void navigate(-1);
    else void navigate('/', { replace: true });
  }, [navigate]);
  return null;
}
