/** True for an address that starts with "http://" or "https://", in any letter case. */
export function isWebAddress(address: string): boolean {
  return /^https?:\/\//iu.test(address);
}

/** The trimmed address when it is a web address, else undefined. */
export function webAddressOrUndefined(address: unknown): string | undefined {
  if (typeof address !== 'string') return undefined;
  const trimmed = address.trim();
  return isWebAddress(trimmed) ? trimmed : undefined;
}
