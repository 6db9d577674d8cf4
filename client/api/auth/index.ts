export {
  exchangeCode,
  parseAuthReturn,
  prepareAuthorizationRequest,
  registrationUrlOf,
  STATE_MISMATCH,
  uiLocalesFor,
  withProviderHint,
  type AuthReturn,
  type PreparedAuthRequest,
} from './authorization';
export { userFromAccessToken, type AuthUser } from './claims';
export { AUTH_SCOPES, authConfig, DESKTOP_REDIRECT_URI, isHostShell } from './config';
export { watchLearnerSession, type WatchedLearnerSession } from './learnerSession';
export { endSessionUrl, logout } from './logout';
export { getDiscovery, resetDiscovery, type AuthorizationServer } from './oidc';
export { POPUP_RETURN_MESSAGE, PopupBlockedError, relayPopupReturn, runAuthPopup } from './popup';
export { authRefreshMiddleware } from './refreshMiddleware';
export { useAuth, useAuthStore, type AuthState } from './store';
export {
  clearPendingAuth,
  clearTokens,
  getPendingAuth,
  getTokens,
  PENDING_AUTH_KEY,
  PENDING_AUTH_TTL_MS,
  setPendingAuth,
  setTokens,
  TOKEN_KEYS,
  type AuthSession,
  type PendingAuth,
} from './tokenStorage';
export {
  completeSignIn,
  DEEP_LINK_EVENT,
  firstDeepLinkUrl,
  MISSING_VERIFIER_MESSAGE,
  BrowserOpenError,
  SignInError,
  useAuthSession,
  type AuthSessionApi,
} from './useAuthSession';
