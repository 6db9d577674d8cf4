// Tokens with chosen claims and a dummy signature, for tests that never verify signatures.

function base64url(value: unknown): string {
  return btoa(JSON.stringify(value)).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

export function unsignedJwt(claims: Record<string, unknown>, alg = 'none'): string {
  return `${base64url({ alg, typ: 'JWT' })}.${base64url(claims)}.${alg === 'none' ? '' : 'c2lnbmF0dXJl'}`;
}
