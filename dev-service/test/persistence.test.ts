// The stand-in with a data folder: what a learner saved, their device session and their
// sign-in survive a restart; a database that cannot be read stops the start with a clear message.
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { afterEach, describe, expect, it } from 'vitest';
import { login, tokenRequest } from './support/login.ts';
import { freePort, startStandIn, type RunningStandIn } from './support/standIn.ts';

const folders: string[] = [];
let running: RunningStandIn | undefined;

function dataFolder(): string {
  const folder = mkdtempSync(path.join(tmpdir(), 'stand-in-data-'));
  folders.push(folder);
  return folder;
}

afterEach(async () => {
  await running?.stop();
  running = undefined;
  for (const folder of folders.splice(0)) rmSync(folder, { recursive: true, force: true });
});

async function call(origin: string, token: string, method: string, route: string, body?: unknown) {
  const response = await fetch(`${origin}${route}`, {
    method,
    headers: { authorization: `Bearer ${token}`, ...(body === undefined ? {} : { 'content-type': 'application/json' }) },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  return { status: response.status, json: (await response.json().catch(() => undefined)) as any };
}

describe('a stand-in with a data folder', () => {
  it('keeps a saved word, the device session and the sign-in across a restart', async () => {
    const folder = dataFolder();
    const port = await freePort();
    running = await startStandIn({ STAND_IN_DATA_DIR: folder }, port);
    const tokens = await login({ issuer: running.issuer, email: 'ada@quillo.test', password: 'quillo-test' });
    expect(tokens.refresh_token).toBeTruthy();
    const saved = await call(running.origin, tokens.access_token, 'POST', '/v1/vocabularies', { lemma: 'steadfast', language: 'en', definition: 'Firm.' });
    expect(saved.status).toBe(201);
    const session = await call(running.origin, tokens.access_token, 'PUT', '/v1/sessions/current', { deviceName: 'Quillo desktop', deviceType: 'desktop' });
    expect(session.status).toBe(200);
    await running.stop();

    // The keys and the database are readable by their owner only.
    for (const file of readdirSync(folder).filter((name) => !name.includes('-wal') && !name.includes('-shm'))) {
      expect(statSync(path.join(folder, file)).mode & 0o777, file).toBe(0o600);
    }

    running = await startStandIn({ STAND_IN_DATA_DIR: folder }, port);
    // The access token from before the restart still verifies: the signing key was kept.
    const word = await call(running.origin, tokens.access_token, 'GET', `/v1/user-vocabularies/${saved.json.data.id}`);
    expect(word.json.data).toMatchObject({ vocabulary: { lemma: 'steadfast' } });
    const sessions = await call(running.origin, tokens.access_token, 'GET', '/v1/sessions');
    expect(sessions.json.data).toEqual([expect.objectContaining({ deviceName: 'Quillo desktop', sessionId: session.json.data.sessionId })]);

    const refreshed = await tokenRequest(running.issuer, { grant_type: 'refresh_token', refresh_token: tokens.refresh_token ?? '' });
    expect(refreshed.status).toBe(200);
    const { access_token: fresh } = (await refreshed.json()) as { access_token: string };
    expect((await call(running.origin, fresh, 'GET', '/v1/preferences')).status).toBe(200);
  });

  it('keeps an account made on the registration page, without its password in the clear', async () => {
    const folder = dataFolder();
    const port = await freePort();
    running = await startStandIn({ STAND_IN_DATA_DIR: folder }, port);
    const registered = await fetch(`${running.issuer}/protocol/openid-connect/registrations`, {
      method: 'POST',
      headers: { 'content-type': 'application/x-www-form-urlencoded' },
      body: new URLSearchParams({ email: 'kept@quillo.test', password: 'a-kept-password' }),
      redirect: 'manual',
    });
    expect(registered.status).toBe(303);
    await running.stop();
    const stored = readFileSync(path.join(folder, 'stand-in.sqlite'));
    expect(stored.includes('kept@quillo.test')).toBe(true);
    expect(stored.includes('a-kept-password')).toBe(false);

    running = await startStandIn({ STAND_IN_DATA_DIR: folder }, port);
    const tokens = await login({ issuer: running.issuer, email: 'kept@quillo.test', password: 'a-kept-password' });
    expect(tokens.access_token).toBeTruthy();
  });

  it.each([
    ['a database file that is not SQLite', 'stand-in.sqlite', 'this is not a database'],
    ['a signing key file that is not JSON', 'signing-key.json', '{"kty": "RSA"'],
  ])('refuses to start on %s, naming the file and how to reset', async (_name, file, content) => {
    const folder = dataFolder();
    writeFileSync(path.join(folder, file), content);
    const failure = await startStandIn({ STAND_IN_DATA_DIR: folder }).then(
      (started) => {
        running = started;
        return '';
      },
      (error: Error) => error.message,
    );
    expect(failure).toContain(`exited with 1`);
    expect(failure).toContain(path.join(folder, file));
    expect(failure).toContain(`rm -rf '${folder}'`);
    // Nothing was reset: the broken file is still there as it was.
    expect(statSync(path.join(folder, file)).size).toBe(Buffer.byteLength(content));
  });
});
