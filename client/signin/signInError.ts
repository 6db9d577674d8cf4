import { resolveErrorMessage, toApiError, type ErrorTranslate } from '@/api/core';

export type SignInForm = 'login' | 'register';

const FALLBACK_KEY: Record<SignInForm, string> = {
  login: 'errors.loginFailed',
  register: 'errors.registerFailed',
};

/**
 * What the card says about a failed sign-in: the service's text for a network failure or a
 * known error code, else the form's own plea to try again.
 */
export function signInErrorMessage(
  error: unknown,
  form: SignInForm,
  translateErrors: ErrorTranslate,
  translateAuth: (key: string) => string,
): string {
  const mapped = toApiError(error);
  if (mapped.isNetworkError || mapped.errorCode) return resolveErrorMessage(mapped, translateErrors);
  return translateAuth(FALLBACK_KEY[form]);
}
