// Test users of the stand-in provider, plus the ones the registration page adds.
import { randomBytes, randomUUID, scryptSync, timingSafeEqual } from 'node:crypto';
import type { PersistentState } from '../persistence/registry.ts';

export interface TestUser {
  id: string;
  email: string;
  /** "salt:hash" (scrypt, hex): the password itself is never kept, nor saved. */
  passwordHash: string;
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
  /** How many saved words the learner starts with (the default small set when absent). */
  savedWords?: number;
  /** Seeds the learner's data from a fixture instead of the default words. */
  fixture?: 'rich' | 'empty';
}

export const TEST_PASSWORD = 'quillo-test';
const DEFAULT_ACCESS_TTL = Number(process.env.ACCESS_TOKEN_TTL ?? 300);

function hashPassword(password: string): string {
  const salt = randomBytes(16);
  return `${salt.toString('hex')}:${scryptSync(password, salt, 32).toString('hex')}`;
}

function passwordMatches(password: string, stored: string): boolean {
  const [salt, hash] = stored.split(':');
  if (!salt || !hash) return false;
  const expected = Buffer.from(hash, 'hex');
  const actual = scryptSync(password, Buffer.from(salt, 'hex'), expected.length);
  return timingSafeEqual(actual, expected);
}

type SeedUser = Omit<TestUser, 'accessTokenTtl' | 'rotateRefreshToken' | 'passwordHash'> & Partial<TestUser> & { password: string };

const SEED: SeedUser[] = [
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
    // Long enough that a refreshed token is still good when a busy machine sends it.
    accessTokenTtl: 8,
    rotateRefreshToken: true,
  },
  {
    // Onboarded like ada, for flows that change the word bank or request dialogues.
    id: '4f1c2a7e-0d1b-4c55-9a8e-1b2f6f0c0a14',
    email: 'talk@quillo.test',
    password: TEST_PASSWORD,
    givenName: 'Tal',
    familyName: 'Kerr',
    username: 'talk',
    roles: ['learner'],
    onboarded: true,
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
    // A large word bank for the collection's tests and benchmarks.
    id: '4f1c2a7e-0d1b-4c55-9a8e-1b2f6f0c0a04',
    email: 'collector@quillo.test',
    password: TEST_PASSWORD,
    givenName: 'Cole',
    username: 'collector',
    roles: ['learner'],
    onboarded: true,
    savedWords: 10_000,
  },
  {
    id: '4f1c2a7e-0d1b-4c55-9a8e-1b2f6f0c0a05',
    email: 'empty@quillo.test',
    password: TEST_PASSWORD,
    givenName: 'Emmy',
    username: 'empty',
    roles: ['learner'],
    onboarded: true,
    savedWords: 0,
    fixture: 'empty',
  },
  {
    // Every overview section filled: words today, six contexts and sources, duels, practice figures.
    id: '4f1c2a7e-0d1b-4c55-9a8e-1b2f6f0c0a06',
    email: 'rich@quillo.test',
    password: TEST_PASSWORD,
    givenName: 'Rosa',
    familyName: 'Richter',
    username: 'rich',
    roles: ['learner'],
    onboarded: true,
    fixture: 'rich',
  },
];

/** The test users plus the accounts made on the registration page (the ones a restart must keep). */
export class UserDirectory implements PersistentState<TestUser[]> {
  private readonly byId = new Map<string, TestUser>();
  private readonly registered = new Set<string>();

  constructor() {
    // The test users share one password: hash it once.
    const hashes = new Map<string, string>();
    for (const { password, ...seed } of SEED) {
      if (!hashes.has(password)) hashes.set(password, hashPassword(password));
      this.add({ accessTokenTtl: DEFAULT_ACCESS_TTL, rotateRefreshToken: false, passwordHash: hashes.get(password) ?? '', ...seed });
    }
  }

  snapshot(): TestUser[] {
    return [...this.registered].map((id) => this.byId.get(id)).filter((user): user is TestUser => user !== undefined);
  }

  restore(state: TestUser[]): void {
    for (const user of state) {
      this.add(user);
      this.registered.add(user.id);
    }
  }

  private add(user: TestUser): TestUser {
    this.byId.set(user.id, user);
    return user;
  }

  /** Forgets an account: its tokens are refused from now on, and its email may register again. */
  remove(id: string): void {
    this.byId.delete(id);
    this.registered.delete(id);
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
    return user && passwordMatches(password, user.passwordHash) ? user : undefined;
  }

  register(input: { email: string; password: string; givenName?: string; familyName?: string }): TestUser | string {
    const email = input.email.trim().toLowerCase();
    if (!/^[^@\s]+@[^@\s]+$/.test(email)) return 'Enter a valid email address.';
    if (input.password.length < 8) return 'The password needs at least 8 characters.';
    if (this.findByEmail(email)) return 'An account with this email already exists.';
    const user = this.add({
      id: randomUUID(),
      email,
      passwordHash: hashPassword(input.password),
      givenName: input.givenName?.trim() || undefined,
      familyName: input.familyName?.trim() || undefined,
      username: email.split('@')[0] ?? email,
      roles: ['learner'],
      accessTokenTtl: DEFAULT_ACCESS_TTL,
      rotateRefreshToken: false,
      onboarded: false,
    });
    this.registered.add(user.id);
    return user;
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
