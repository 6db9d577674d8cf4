// Helpers for service tests: the stand-in's address, sign-in and request counts.
import { login } from '../../../dev-service/test/support/login';
import { OIDC_ISSUER, SERVICE_URL } from '../../config';

export const STAND_IN_ORIGIN = SERVICE_URL;

export function signIn(email = 'ada@quillo.test') {
  return login({ issuer: OIDC_ISSUER, email, password: 'quillo-test' });
}

export async function resetRequestCounts(): Promise<void> {
  await fetch(`${STAND_IN_ORIGIN}/dev/requests`, { method: 'DELETE' });
}

export async function requestCount(key: string): Promise<number> {
  const counts = (await (await fetch(`${STAND_IN_ORIGIN}/dev/requests`)).json()) as Record<string, number>;
  return counts[key] ?? 0;
}

/** The same token with its signature broken: decodable by the client, refused by the service. */
export function refusedCopyOf(token: string): string {
  return `${token.split('.').slice(0, 2).join('.')}.AAAA`;
}
