// How each answer the client can meet is read: by its status and by whether it carries the
// service's own envelope. Only the service says "not found" or "no"; what came from the network
// in between, or asks for a later try, is a passing failure that the shared retries try again.
import { describe, expect, it } from 'vitest';
import { decodeResponse } from './client';
import { failureKindOf, isPassingFailure, type FailureKind } from './failureKind';
import { retryAfterMs, retryWaitMs } from './retryAfter';

const envelope = (code: number, errorCode = 'some.code') =>
  new Response(JSON.stringify({ error: { errorCode, params: {}, message: 'x', code } }), { status: code, headers: { 'Content-Type': 'application/json' } });
const page = (status: number) => new Response('<html><body><h1>Sign in to the Wi-Fi</h1></body></html>', { status, headers: { 'Content-Type': 'text/html' } });
const bare = (status: number) => new Response(null, { status });
const json = (status: number, body: string) => new Response(body, { status, headers: { 'Content-Type': 'application/json' } });
/** A redirect the client did not follow, as fetch hands it over with `redirect: 'manual'`. */
const redirect = () => Object.defineProperty(new Response(null, { status: 200 }), 'type', { value: 'opaqueredirect' }) as Response;

describe('the failure kind of an answer', () => {
  it.each<[string, FailureKind, boolean, () => Response]>([
    ["the service's 404", 'notFound', false, () => envelope(404, 'vocabulary.vocabulary.not_found')],
    ['a 404 without a body', 'foreign', true, () => bare(404)],
    ['a 404 page', 'foreign', true, () => page(404)],
    ['a 404 whose JSON is not the envelope', 'foreign', true, () => json(404, '{"message":"no route"}')],
    ["the service's 403", 'refused', false, () => envelope(403, 'common.forbidden')],
    ["a filter's 403 page", 'foreign', true, () => page(403)],
    ["the service's 409", 'refused', false, () => envelope(409)],
    ["the service's 422", 'refused', false, () => envelope(422)],
    ["the service's 408", 'later', true, () => envelope(408)],
    ["the service's 425", 'later', true, () => envelope(425)],
    ["the service's 429", 'later', true, () => envelope(429, 'common.too_many_requests')],
    ['a 429 without a body', 'later', true, () => bare(429)],
    ["the service's 500", 'serviceFailed', true, () => envelope(500)],
    ["a gateway's 502 page", 'serviceFailed', true, () => page(502)],
    ['a 503 without a body', 'serviceFailed', true, () => bare(503)],
    ['a 200 page (a Wi-Fi sign-in)', 'foreign', true, () => page(200)],
    ['a redirect', 'foreign', true, redirect],
    ['a 200 whose JSON is cut off', 'unreadable', true, () => json(200, '{"data": [{"id": "w1", "lem')],
  ])('%s: %s, passing %s', async (_name, kind, passing, make) => {
    const { error } = await decodeResponse(make());
    expect(failureKindOf(error)).toBe(kind);
    expect(isPassingFailure(error)).toBe(passing);
  });

  it('tells an answer of the network in between in its own words, never as the service\'s', async () => {
    for (const make of [() => bare(404), () => page(200), redirect]) {
      const { error } = await decodeResponse(make());
      expect(error).toMatchObject({ errorCode: 'not_from_quillo' });
    }
  });
});

describe('Retry-After', () => {
  const now = Date.parse('2026-12-16T18:00:00Z');
  it.each<[string, string | null, number | undefined]>([
    ['seconds', '120', 120_000],
    ['no wait', '0', 0],
    ['an HTTP date', 'Wed, 16 Dec 2026 18:00:30 GMT', 30_000],
    ['a date already past', 'Wed, 16 Dec 2026 17:00:00 GMT', 0],
    ['a wish far beyond any screen', '9999999', 10 * 60_000],
    ['no header', null, undefined],
    ['words', 'soon', undefined],
    ['a negative number', '-5', undefined],
  ])('%s', (_name, value, wait) => {
    expect(retryAfterMs(value, now)).toBe(wait);
  });

  it('is kept with the failure of a passing answer only', async () => {
    const limited = await decodeResponse(new Response(null, { status: 429, headers: { 'Retry-After': '30' } }));
    expect(retryWaitMs(limited.error)).toBeGreaterThan(25_000);
    expect(retryWaitMs(limited.error)).toBeLessThanOrEqual(30_000);
    const refused = await decodeResponse(new Response(JSON.stringify({ error: { errorCode: 'a.b', code: 400 } }), { status: 400, headers: { 'Retry-After': '30' } }));
    expect(retryWaitMs(refused.error)).toBe(0);
  });
});
