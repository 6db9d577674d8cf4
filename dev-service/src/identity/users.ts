// Test users of the stand-in provider, plus the ones the registration page adds.
import { randomUUID } from 'node:crypto';

export interface TestUser {
  id: string;
  email: string;
  password: string;
  givenName?: string;
  familyName?: string;
  username: string;
  roles: string[];
  /** Access-token lifetime in seconds. */
  accessTokenTtl: number;
  /** Whether each refresh issues a new refresh token and retires the old one. */
  rotateRefreshToken: boolean;
  /** Whether the learner has finished the onboarding (seeds their preferences). */
  onboarded: boolean;
  /** Seeds the learner's data from a fixture instead of the default words. */
  fixture?: 'rich' | 'empty';
}

export const TEST_PASSWORD = 'quillo-test';
const DEFAULT_ACCESS_TTL = Number(process.env.ACCESS_TOKEN_TTL ?? 300);

const SEED: Array<Omit<TestUser, 'accessTokenTtl' | 'rotateRefreshToken'> & Partial<TestUser>> = [
  {
    id: '4f1c2a7e-0d1b-4c55-9a8e-1b2f6f0c0a01',
    email: 'ada@quillo.test',
    password: TEST_PASSWORD,
    givenName: 'Ada',
    familyName: 'Lovelace',
    username: 'ada',
    roles: ['learner'],
    onboarded: true,
  },
  {
    // Short-lived access tokens and rotating refresh tokens, for refresh and two-window tests.
    id: '4f1c2a7e-0d1b-4c55-9a8e-1b2f6f0c0a02',
    email: 'brief@quillo.test',
    password: TEST_PASSWORD,
    givenName: 'Brook',
    familyName: 'Brief',
    username: 'brief',
    roles: ['learner'],
    onboarded: true,
    accessTokenTtl: 2,
    rotateRefreshToken: true,
  },
  {
    id: '4f1c2a7e-0d1b-4c55-9a8e-1b2f6f0c0a03',
    email: 'new@quillo.test',
    password: TEST_PASSWORD,
    username: 'newcomer',
    roles: ['learner'],
    onboarded: false,
  },
  {
    // Every overview section filled: words today, six contexts and sources, duels, practice figures.
    id: '4f1c2a7e-0d1b-4c55-9a8e-1b2f6f0c0a04',
    email: 'rich@quillo.test',
    password: TEST_PASSWORD,
    givenName: 'Rosa',
    familyName: 'Richter',
    username: 'rich',
    roles: ['learner'],
    onboarded: true,
    fixture: 'rich',
  },
  {
    // Onboarded, but nothing saved or practised yet.
    id: '4f1c2a7e-0d1b-4c55-9a8e-1b2f6f0c0a05',
    email: 'empty@quillo.test',
    password: TEST_PASSWORD,
    givenName: 'Emil',
    username: 'empty',
    roles: ['learner'],
    onboarded: true,
    fixture: 'empty',
  },
];

export class UserDirectory {
  private readonly byId = new Map<string, TestUser>();

  constructor() {
    for (const seed of SEED) {
      this.add({ accessTokenTtl: DEFAULT_ACCESS_TTL, rotateRefreshToken: false, ...seed });
    }
  }

  private add(user: TestUser): TestUser {
    this.byId.set(user.id, user);
    return user;
  }

  findById(id: string): TestUser | undefined {
    return this.byId.get(id);
  }

  findByEmail(email: string): TestUser | undefined {
    const wanted = email.trim().toLowerCase();
    return [...this.byId.values()].find((user) => user.email === wanted);
  }

  /** Answers the user when the email and password match, else undefined. */
  authenticate(email: string, password: string): TestUser | undefined {
    const user = this.findByEmail(email);
    return user && user.password === password ? user : undefined;
  }

  register(input: { email: string; password: string; givenName?: string; familyName?: string }): TestUser | string {
    const email = input.email.trim().toLowerCase();
    if (!/^[^@\s]+@[^@\s]+$/.test(email)) return 'Enter a valid email address.';
    if (input.password.length < 8) return 'The password needs at least 8 characters.';
    if (this.findByEmail(email)) return 'An account with this email already exists.';
    return this.add({
      id: randomUUID(),
      email,
      password: input.password,
      givenName: input.givenName?.trim() || undefined,
      familyName: input.familyName?.trim() || undefined,
      username: email.split('@')[0] ?? email,
      roles: ['learner'],
      accessTokenTtl: DEFAULT_ACCESS_TTL,
      rotateRefreshToken: false,
      onboarded: false,
    });
  }
}

export function fullNameOf(user: TestUser): string | undefined {
  const joined = [user.givenName, user.familyName].filter(Boolean).join(' ');
  return joined || undefined;
}

/** The profile claims carried by access tokens and answered by userinfo. */
export function profileClaimsOf(user: TestUser): Record<string, unknown> {
  const claims: Record<string, unknown> = {
    sub: user.id,
    email: user.email,
    email_verified: true,
    preferred_username: user.username,
    realm_access: { roles: user.roles },
  };
  if (user.givenName) claims.given_name = user.givenName;
  if (user.familyName) claims.family_name = user.familyName;
  const name = fullNameOf(user);
  if (name) claims.name = name;
  return claims;
}
