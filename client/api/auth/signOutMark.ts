// After a sign-out on this device the provider may still hold the learner's browser session for
// a while: it is ended after the device has signed out, and in the desktop host by a page in the
// system browser that reports nothing back. Until the next sign-in completes, a sign-in asks the
// provider to ask who is signing in (`prompt=login`), so it never comes back, unasked, as the
// learner who just left.

const SIGNED_OUT_KEY = 'quillo_signed_out_here';

/** Notes a sign-out on this device, for every window; a storage that fails only loses the note. */
export function noteSignOut(): void {
  try {
    localStorage.setItem(SIGNED_OUT_KEY, '1');
  } catch {
    // Without the note the next sign-in may find the provider's session; nothing else changes.
  }
}

export function forgetSignOut(): void {
  try {
    localStorage.removeItem(SIGNED_OUT_KEY);
  } catch {
    // A note left behind only asks for the learner once more.
  }
}

function signedOutHere(): boolean {
  try {
    return localStorage.getItem(SIGNED_OUT_KEY) !== null;
  } catch {
    return false;
  }
}

/** The sign-in address to open: after a sign-out here, one that makes the provider ask. */
export function signInAddress(address: string): string {
  if (!signedOutHere()) return address;
  const url = new URL(address);
  url.searchParams.set('prompt', 'login');
  return url.href;
}
