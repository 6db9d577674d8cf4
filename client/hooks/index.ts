export { useSessionScopedReset } from './useSessionScopedReset';
export { useLocaleSync, chooseInterfaceLocale, type LocaleChoice } from './useLocaleSync';
export { useDeviceLocaleSync, useTimezoneSync, deviceTimeZone } from './usePreferenceReport';
export { useThemeSync, useAppIconSync, setAlternateAppIcon } from './useThemeSync';
export { useSessionRegistration } from './useSessionRegistration';
export { deviceRegistrationFromUserAgent, APP_VERSION } from './deviceInfo';
export { useLockScreenPractice, requestLockScreenPractice, PRACTICE_PATH_PREFIX } from './useLockScreenPractice';
export { useSignedInPreferences } from './useSignedInPreferences';
export { usePageVisible, useDecorativeLoops, useLoopInterval, UNFOCUSED_REST_MS } from './usePageActivity';
