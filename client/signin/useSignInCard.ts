import { useCallback, useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useAuthSession } from '@/api/auth';
import { signInErrorMessage, unopenedSignInAddress, type SignInForm } from './signInError';

export interface SignInCardState {
  form: SignInForm;
  busy: boolean;
  message: string | null;
  /** The sign-in page's address to open by hand, when no web browser could be opened. */
  address: string | null;
  /** On the desktop, the address handed to the web browser, at hand until the sign-in returns. */
  launched: string | null;
  disabled: boolean;
  startMain: () => Promise<void>;
  startWithProvider: (alias: string) => Promise<void>;
}

/**
 * One sign-in session shared by a page's card and its provider buttons: starts a sign-in,
 * keeps the page busy until the call settles and shows what went wrong.
 */
export function useSignInCard(form: SignInForm): SignInCardState {
  const session = useAuthSession();
  const { t } = useTranslation('auth');
  const { t: tErrors } = useTranslation('errors');
  const [busy, setBusy] = useState(false);
  const [message, setMessage] = useState<string | null>(null);
  const [address, setAddress] = useState<string | null>(null);

  const describe = useCallback(
    (error: unknown) => signInErrorMessage(error, form, (key, options) => tErrors(key, options), (key) => t(key)),
    [form, t, tErrors],
  );

  const show = useCallback(
    (error: unknown) => {
      setMessage(describe(error));
      setAddress(unopenedSignInAddress(error));
    },
    [describe],
  );

  // A failure the session reports stays told until the session drops it: a preparation that
  // failed and came back, or a sign-in that went through. What a press threw is not its to clear.
  const toldSessionError = useRef(false);
  useEffect(() => {
    if (session.error) show(session.error);
    else if (toldSessionError.current) {
      setMessage(null);
      setAddress(null);
    }
    toldSessionError.current = Boolean(session.error);
  }, [session.error, show]);

  const run = useCallback(
    async (action: () => Promise<void>) => {
      setMessage(null);
      setAddress(null);
      setBusy(true);
      try {
        await action();
      } catch (error) {
        show(error);
      } finally {
        setBusy(false);
      }
    },
    [show],
  );

  const { login, register, loginWithProvider } = session;
  return {
    form,
    busy,
    message,
    address,
    launched: session.launched,
    disabled: !session.isReady || busy,
    startMain: useCallback(() => run(form === 'login' ? login : register), [run, form, login, register]),
    startWithProvider: useCallback((alias: string) => run(() => loginWithProvider(alias)), [run, loginWithProvider]),
  };
}
