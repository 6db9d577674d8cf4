/**
 * Optional native modules (push tokens, alternate icons, camera) exist only in native
 * builds; this web client has none, so the features that ask for them stay off.
 */
export function hasNativeModule(_name: string): boolean {
  return false;
}

/** The older native-module registry does not exist in a web page either. */
export function hasLegacyModule(_name: string): boolean {
  return false;
}
