// The learner as the access token describes them (decoded, not verified: the service verifies).
import { jwtDecode } from 'jwt-decode';

export interface AuthUser {
  id: string;
  email?: string;
  name?: string;
  username?: string;
  fullName?: string;
  roles: string[];
}

interface AccessTokenClaims {
  sub?: unknown;
  email?: unknown;
  given_name?: unknown;
  family_name?: unknown;
  name?: unknown;
  preferred_username?: unknown;
  realm_access?: { roles?: unknown };
}

const text = (value: unknown): string | undefined => (typeof value === 'string' && value ? value : undefined);

/** Null when the token cannot be decoded. */
export function userFromAccessToken(token: string): AuthUser | null {
  let claims: AccessTokenClaims;
  try {
    claims = jwtDecode<AccessTokenClaims>(token);
  } catch {
    return null;
  }
  const given = text(claims.given_name);
  const family = text(claims.family_name);
  const joined = [given, family].filter(Boolean).join(' ');
  const roles = claims.realm_access?.roles;
  const user: AuthUser = {
    id: text(claims.sub) ?? '',
    roles: Array.isArray(roles) ? roles.filter((role): role is string => typeof role === 'string') : [],
  };
  const email = text(claims.email);
  const name = given ?? text(claims.name) ?? text(claims.preferred_username);
  const username = text(claims.preferred_username);
  const fullName = text(claims.name) ?? (joined || undefined);
  if (email) user.email = email;
  if (name) user.name = name;
  if (username) user.username = username;
  if (fullName) user.fullName = fullName;
  return user;
}
