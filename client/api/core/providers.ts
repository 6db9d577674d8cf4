// Replaceable providers that other areas plug into the request pipeline: sign-in installs
// the token provider and the refresher, localisation installs the language provider.

export type AccessTokenProvider = () => string | null | undefined;
/** The signed-in learner, the subject of the token the access-token provider answers. */
export type SessionLearnerProvider = () => string | null | undefined;
export type AcceptLanguageProvider = () => string;
export type SessionRefresher = () => Promise<string | null>;
/** Brings this page's session up to the device's before a request is sent. */
export type SessionFollower = () => Promise<void>;

let accessTokenProvider: AccessTokenProvider = () => null;
let sessionLearnerProvider: SessionLearnerProvider = () => null;
let acceptLanguageProvider: AcceptLanguageProvider = () => 'en';
let sessionRefresher: SessionRefresher = () => Promise.resolve(null);
let sessionFollower: SessionFollower = () => Promise.resolve();

export function setAccessTokenProvider(provider: AccessTokenProvider): void {
  accessTokenProvider = provider;
}

export function readAccessToken(): string | null {
  return accessTokenProvider() ?? null;
}

export function setSessionLearnerProvider(provider: SessionLearnerProvider): void {
  sessionLearnerProvider = provider;
}

export function readSessionLearner(): string | null {
  return sessionLearnerProvider() ?? null;
}

export function setAcceptLanguageProvider(provider: AcceptLanguageProvider): void {
  acceptLanguageProvider = provider;
}

export function getAcceptLanguage(): string {
  return acceptLanguageProvider();
}

/** Installed by the sign-in area: the single-flight refresh the streamed analyses share. */
export function setSessionRefresher(refresher: SessionRefresher): void {
  sessionRefresher = refresher;
}

export function refreshSessionForStream(): Promise<string | null> {
  return sessionRefresher();
}

export function setSessionFollower(follower: SessionFollower): void {
  sessionFollower = follower;
}

/** Settles once this page holds the device's latest session (another page may have changed it). */
export function followDeviceSession(): Promise<void> {
  return sessionFollower();
}
