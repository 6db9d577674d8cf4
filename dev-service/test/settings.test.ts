import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { login, tokenRequest } from './support/login.ts';
import { startStandIn, type RunningStandIn } from './support/standIn.ts';

let standIn: RunningStandIn;
let token: string;

beforeAll(async () => {
  standIn = await startStandIn();
  token = (await login({ issuer: standIn.issuer, email: 'ada@quillo.test', password: 'quillo-test' })).access_token;
});
afterAll(async () => {
  await standIn?.stop();
});

async function call(method: string, path: string, body?: unknown, bearer: string | null = token) {
  const response = await fetch(`${standIn.origin}${path}`, {
    method,
    headers: {
      ...(bearer ? { authorization: `Bearer ${bearer}` } : {}),
      ...(body === undefined ? {} : { 'content-type': 'application/json' }),
    },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const text = await response.text();
   
  return { status: response.status, json: text ? (JSON.parse(text) as any) : undefined };
}

describe('sessions', () => {
  it('ends one session, then all others, and never takes "others" for a session id', async () => {
    await call('PUT', '/v1/sessions/current', { deviceName: 'Quillo desktop', deviceType: 'desktop' });
    const first = await call('POST', '/dev/sessions', { email: 'ada@quillo.test', deviceName: 'Pixel', deviceType: 'mobile' });
    await call('POST', '/dev/sessions', { email: 'ada@quillo.test', deviceType: 'unknown' });
    await call('POST', '/dev/sessions', { email: 'ada@quillo.test', deviceType: 'tablet' });
    expect((await call('GET', '/v1/sessions')).json.data).toHaveLength(4);

    expect((await call('DELETE', `/v1/sessions/${first.json.data.sessionId}`)).status).toBe(204);
    expect((await call('DELETE', `/v1/sessions/${first.json.data.sessionId}`)).status).toBe(404);
    expect((await call('DELETE', '/v1/sessions/others')).json.data).toEqual({ revokedCount: 2 });
    const left = (await call('GET', '/v1/sessions')).json.data as Array<{ isCurrent: boolean }>;
    expect(left.map((session) => session.isCurrent)).toEqual([true]);
  });

  it('lists the login history', async () => {
    const entries = (await call('GET', '/v1/sessions/login-history')).json.data as Array<{ status: string }>;
    expect(entries.map((entry) => entry.status)).toEqual(['success', 'failed', 'suspicious', 'success']);
  });
});

describe('notifications', () => {
  it('marks the listed ids read, and every notification for an empty body', async () => {
    const before = (await call('GET', '/v1/notifications')).json.data;
    expect(before.unreadCount).toBe(2);
    await call('PATCH', '/v1/notifications/read', { notificationIds: ['note-1'] });
    expect((await call('GET', '/v1/notifications')).json.data.unreadCount).toBe(1);
    await call('PATCH', '/v1/notifications/read', {});
    expect((await call('GET', '/v1/notifications')).json.data.unreadCount).toBe(0);
    expect((await call('PATCH', '/v1/notifications/read', { notificationIds: 'note-1' })).status).toBe(400);
  });
});

describe('feedback', () => {
  it.each([
    ['a complete form', { sentiment: 'love', category: 'ui', message: 'Lovely' }, 201],
    ['an unknown sentiment', { sentiment: 'angry', category: 'ui', message: 'x' }, 400],
    ['an unknown category', { sentiment: 'good', category: 'colour', message: 'x' }, 400],
    ['a blank message', { sentiment: 'good', category: 'ui', message: '   ' }, 400],
    ['a message of 501 characters', { sentiment: 'good', category: 'ui', message: 'x'.repeat(501) }, 400],
  ])('%s answers %i', async (_name, body, status) => {
    expect((await call('POST', '/v1/feedback', body)).status).toBe(status);
  });
});

describe('capture keys and pairing', () => {
  it('claims a code once, refuses used, unknown and expired codes, and revokes keys', async () => {
    const issued = await call('POST', '/dev/pairings', { label: 'Brave on Linux' }, null);
    const code = issued.json.code as string;
    expect(code).toMatch(/^[A-Z0-9]{3}-[A-Z0-9]{3}$/);

    const claimed = await call('POST', `/v1/capture-keys/pairings/${code}/claim`);
    expect(claimed.json.data).toEqual({ label: 'Brave on Linux' });
    const again = await call('POST', `/v1/capture-keys/pairings/${code}/claim`);
    expect(again.json.error.errorCode).toBe('vocabulary.capture_key.not_accepted');
    expect((await call('POST', '/v1/capture-keys/pairings/NOPE-00/claim')).json.error.errorCode).toBe(
      'vocabulary.capture_key.not_accepted',
    );

    const expiring = (await call('POST', '/dev/pairings', { ttlMs: 1 }, null)).json.code as string;
    await new Promise((resolve) => setTimeout(resolve, 5));
    expect((await call('POST', `/v1/capture-keys/pairings/${expiring}/claim`)).json.error.errorCode).toBe(
      'vocabulary.capture_key.not_accepted',
    );

    const keys = (await call('GET', '/v1/capture-keys')).json.data as Array<{ id: string; label: string; revokedAt: string | null }>;
    const added = keys.find((key) => key.label === 'Brave on Linux');
    expect(added?.revokedAt).toBeNull();
    expect((await call('DELETE', `/v1/capture-keys/${added?.id}`)).status).toBe(204);
    const after = (await call('GET', '/v1/capture-keys')).json.data as Array<{ id: string; revokedAt: string | null }>;
    expect(after.find((key) => key.id === added?.id)?.revokedAt).not.toBeNull();
  });
});

describe('account deletion', () => {
  it('refuses the tokens of a deleted account, and forgets its data', async () => {
    await call('POST', '/dev/users', { email: 'gone@quillo.test' }, null);
    const gone = await login({ issuer: standIn.issuer, email: 'gone@quillo.test', password: 'quillo-test' });
    await call('PATCH', '/v1/preferences', { themeMode: 'light' }, gone.access_token);
    expect((await call('DELETE', '/v1/account', undefined, gone.access_token)).status).toBe(204);
    const refused = await call('POST', '/v1/vocabularies', { language: 'en', lemma: 'ghost' }, gone.access_token);
    expect(refused.status).toBe(401);
    expect(refused.json.error.errorCode).toBe('common.unauthorized');
    const refresh = await tokenRequest(standIn.issuer, { grant_type: 'refresh_token', refresh_token: gone.refresh_token ?? '' });
    expect((await refresh.json()) as unknown).toMatchObject({ error: 'invalid_grant' });

    // The same email makes a new account, which starts afresh.
    await call('POST', '/dev/users', { email: 'gone@quillo.test' }, null);
    const again = await login({ issuer: standIn.issuer, email: 'gone@quillo.test', password: 'quillo-test' });
    expect((await call('GET', '/v1/preferences', undefined, again.access_token)).json.data.themeMode).toBe('system');
  });

});
