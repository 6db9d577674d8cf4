export const IS_WINDOWS_DESKTOP =
  typeof navigator !== 'undefined' && /windows/i.test(navigator.userAgent ?? '');

/** The kit's mobile branches never run in a web view. */
export const IS_ANDROID = false;

/** Blur deviation of engraving filters; web views render it as given. */
export function engravedBlur(deviation: number): number {
  return deviation;
}
