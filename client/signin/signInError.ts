import { BrowserOpenError } from '@/api/auth';
import { resolveErrorMessage, toApiError, type ErrorTranslate } from '@/api/core';

export type SignInForm = 'login' | 'register';

const FALLBACK_KEY: Record<SignInForm, string> = {
  login: 'errors.loginFailed',
  register: 'errors.registerFailed',
};

/**
 * What the card says about a failed sign-in: the service's text for a network failure or a
 * known error code, else the form's own plea to try again. When no web browser could be opened
 * trying again cannot help: the card says so and offers the address instead.
 */
export function signInErrorMessage(
  error: unknown,
  form: SignInForm,
  translateErrors: ErrorTranslate,
  translateAuth: (key: string) => string,
): string {
  if (error instanceof BrowserOpenError) return translateAuth('errors.noBrowser');
  const mapped = toApiError(error);
  if (mapped.isNetworkError || mapped.errorCode) return resolveErrorMessage(mapped, translateErrors);
  return translateAuth(FALLBACK_KEY[form]);
}

/** The sign-in page's address when no web browser could open it, for the learner to copy. */
export function unopenedSignInAddress(error: unknown): string | null {
  return error instanceof BrowserOpenError ? error.address : null;
}
