import i18next from 'i18next';
import * as v from 'valibot';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { loadLanguageTables } from '../../i18n/resources';
import { fakeApiClient, type FakeAnswer } from '../vocabulary/fakeApiClient';
import { UnreadableAnswerError } from './answer';
import type { HttpMethod } from './client';
import { resolveErrorMessage, toApiError } from './errors';
import { ForeignAnswerError } from './foreignAnswer';
import { IntentKeys } from './intentKeys';
import { NetworkError } from './networkError';
import { requestData, requestDone } from './operations';
import { TimeLimitError } from './timeLimits';
import {
  confirmDelete,
  confirmKeyedWrite,
  confirmWrite,
  isOutcomeUnknown,
  LostAnswerError,
  UnconfirmedWriteError,
  WriteNotDoneError,
  type ReadBack,
} from './writeOutcome';

const dropped = () => new NetworkError(new TypeError('Failed to fetch'));
const gateway: FakeAnswer = { error: '<html>504 Gateway Time-out</html>', status: 504 };

async function englishErrors() {
  const i18n = i18next.createInstance();
  await i18n.init({ lng: 'en', ns: ['errors'], resources: { en: await loadLanguageTables('en') }, interpolation: { escapeValue: false }, showSupportNotice: false });
  return i18n.getFixedT('en', 'errors');
}

async function failureOf(promise: Promise<unknown>): Promise<unknown> {
  return promise.then(
    () => {
      throw new Error('expected a failure');
    },
    (error: unknown) => error,
  );
}

describe('a failed answer to a write', () => {
  it.each<[string, HttpMethod, FakeAnswer, boolean]>([
    ['a gateway 504 page to a POST', 'POST', gateway, true],
    ['a 502 envelope to a DELETE', 'DELETE', { error: { error: { code: 502 } }, status: 502 }, true],
    ['a 503 envelope to a POST', 'POST', { error: { error: { errorCode: 'common.maintenance', code: 503 } }, status: 503 }, true],
    ['a 504 to a GET (a read changes nothing)', 'GET', gateway, false],
    ['a 500 of the service to a POST', 'POST', { error: { error: { code: 500 } }, status: 500 }, false],
    ['a refusal to a POST', 'POST', { error: { error: { errorCode: 'common.validation', code: 400 } }, status: 400 }, false],
  ])('%s: lost answer %s, mapped as the answer is', async (_name, method, answer, lost) => {
    const { client } = fakeApiClient(() => answer);
    const error = await failureOf(requestDone(client, { method, path: '/v1/things' }));
    expect(error instanceof LostAnswerError).toBe(lost);
    expect(isOutcomeUnknown(error)).toBe(lost);
    const envelope = typeof answer.error === 'string' ? {} : toApiError(answer.error);
    expect(toApiError(error)).toMatchObject({ ...envelope, isNetworkError: false });
  });
});

describe('confirmWrite', () => {
  const done = <T>(value: T): ReadBack<T> => ({ done: true, value });

  it('answers a write that answered, without reading back', async () => {
    const readBack = vi.fn();
    await expect(confirmWrite(() => Promise.resolve(7), readBack)).resolves.toBe(7);
    expect(readBack).not.toHaveBeenCalled();
  });

  it('raises the service\'s refusal as it came, without reading back', async () => {
    const refusal = new Error('refused');
    const readBack = vi.fn();
    await expect(confirmWrite(() => Promise.reject(refusal), readBack)).rejects.toBe(refusal);
    expect(readBack).not.toHaveBeenCalled();
  });

  it.each([
    ['a dropped connection', dropped()],
    ['a gateway answer', new LostAnswerError(504, '')],
  ] as Array<[string, Error]>)('after %s: done when read back as done, not done (a known failure) when not', async (_name, lost: Error) => {
    await expect(confirmWrite(() => Promise.reject(lost), () => Promise.resolve(done(3)))).resolves.toBe(3);
    const notDone = await failureOf(confirmWrite(() => Promise.reject(lost), () => Promise.resolve({ done: false })));
    expect(notDone).toBeInstanceOf(WriteNotDoneError);
    expect(isOutcomeUnknown(notDone)).toBe(false);
  });

  it('stays unknown when the read-back fails too, and says so', async () => {
    const error = await failureOf(confirmWrite(() => Promise.reject(dropped()), () => Promise.reject(dropped())));
    expect(error).toBeInstanceOf(UnconfirmedWriteError);
    expect(isOutcomeUnknown(error)).toBe(true);
    expect(resolveErrorMessage(toApiError(error), await englishErrors())).toBe(
      "We couldn't confirm this: the answer didn't reach us, so it may already be done. Try again to find out.",
    );
  });
});

describe('confirmKeyedWrite', () => {
  const SAVED = v.looseObject({ id: v.string() });

  it.each<[string, FakeAnswer | 'drop']>([
    ['a dropped connection', 'drop'],
    ['a gateway 504', gateway],
  ])('sends a write lost to %s again with the same key and answers what the service kept', async (_name, lost) => {
    const answers: Array<FakeAnswer | 'drop'> = [lost, { data: { data: { id: 'w1' } }, status: 201 }];
    const { client, requests } = fakeApiClient(() => {
      const next = answers.shift();
      if (next === 'drop' || next === undefined) throw dropped();
      return next;
    });
    const save = () => requestData(client, { method: 'POST', path: '/v1/vocabularies', body: { lemma: 'x' }, idempotencyKey: 'k1' }, SAVED);
    await expect(confirmKeyedWrite(save)).resolves.toEqual({ id: 'w1' });
    expect(requests.map((request) => request.idempotencyKey)).toEqual(['k1', 'k1']);
  });

  it('raises the refusal the second send got: the service did not keep the first', async () => {
    const refusal = { error: { errorCode: 'vocabulary.duplicate', code: 409 } };
    const answers: FakeAnswer[] = [gateway, { error: refusal, status: 409 }];
    const { client } = fakeApiClient(() => answers.shift() ?? gateway);
    await expect(confirmKeyedWrite(() => requestDone(client, { method: 'POST', path: '/v1/things', idempotencyKey: 'k' }))).rejects.toBe(refusal);
  });

  it('stays unknown when the second send is lost too', async () => {
    const { client, requests } = fakeApiClient(() => gateway);
    const error = await failureOf(confirmKeyedWrite(() => requestDone(client, { method: 'DELETE', path: '/v1/account', idempotencyKey: 'k' })));
    expect(error).toBeInstanceOf(UnconfirmedWriteError);
    expect(requests).toHaveLength(2);
  });
});

describe('one deadline per press', () => {
  const DEADLINE_MS = 60_000;
  const stalled = () => new NetworkError(new TimeLimitError('no answer to POST /v1/things', DEADLINE_MS));

  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  /** Answers whether the press has ended after `ms` more of the clock. */
  async function endedAfter(outcome: { ended: boolean }, ms: number): Promise<boolean> {
    await vi.advanceTimersByTimeAsync(ms);
    return outcome.ended;
  }

  function watch(press: Promise<unknown>) {
    const outcome = { ended: false, error: undefined as unknown };
    press.catch((error: unknown) => (outcome.error = error)).finally(() => (outcome.ended = true));
    return outcome;
  }

  it('a write that stalled to its deadline leaves no time for a read-back: unknown at that deadline', async () => {
    const readBack = vi.fn(() => new Promise<ReadBack<number>>(() => undefined));
    const write = () => new Promise<number>((_resolve, reject) => setTimeout(() => reject(stalled()), DEADLINE_MS));
    const outcome = watch(confirmWrite(write, readBack));
    expect(await endedAfter(outcome, DEADLINE_MS - 1)).toBe(false);
    expect(await endedAfter(outcome, 1)).toBe(true);
    expect(outcome.error).toBeInstanceOf(UnconfirmedWriteError);
  });

  it('a read-back after an answer lost early gets what is left of the deadline, and its request ends with it', async () => {
    const SAVED = v.looseObject({ id: v.string() });
    const { client, requests } = fakeApiClient(() =>
      requests.length === 1 ? new Promise((resolve) => setTimeout(() => resolve(gateway), 1_000)) : new Promise(() => undefined),
    );
    const save = (signal?: AbortSignal) =>
      requestData(client, { method: 'POST', path: '/v1/things', body: {}, idempotencyKey: 'k', signal }, SAVED);
    const outcome = watch(confirmKeyedWrite(save));
    expect(await endedAfter(outcome, DEADLINE_MS - 1)).toBe(false);
    expect(requests).toHaveLength(2);
    expect(requests.at(1)?.signal?.aborted).toBe(false);
    expect(await endedAfter(outcome, 1)).toBe(true);
    expect(outcome.error).toBeInstanceOf(UnconfirmedWriteError);
    expect(requests.at(1)?.signal?.aborted).toBe(true);
  });
});

describe('confirmDelete', () => {
  it.each<[string, FakeAnswer, 'done' | 'not done' | 'unknown']>([
    ['the service\'s 404: gone', { error: { error: { code: 404 } }, status: 404 }, 'done'],
    ['a bare 404 from something in between: unknown', { error: new ForeignAnswerError(404), status: 404 }, 'unknown'],
    ['the item: still there', { data: { data: { id: 'p1' } }, status: 200 }, 'not done'],
    ['a failure: unknown', { error: '<html>502</html>', status: 502 }, 'unknown'],
  ])('reads the item back after a lost answer; %s', async (_name, readBack, outcome) => {
    const { client, requests } = fakeApiClient((request) => (request.method === 'DELETE' ? gateway : readBack));
    const path = '/v1/user-phrases/{id}';
    const remove = () => requestDone(client, { method: 'DELETE', path, pathValues: { id: 'p1' } });
    const result = await confirmDelete(() => remove().then(() => 'removed'), client, path, { id: 'p1' }, 'removed').catch((error: unknown) => error);
    expect(requests.map((request) => `${request.method} ${request.path}`)).toEqual([`DELETE ${path}`, `GET ${path}`]);
    if (outcome === 'done') expect(result).toBe('removed');
    if (outcome === 'not done') expect(result).toBeInstanceOf(WriteNotDoneError);
    if (outcome === 'unknown') expect(result).toBeInstanceOf(UnconfirmedWriteError);
  });
});

describe('IntentKeys', () => {
  it('keeps one key per intent until it is settled; a refusal settles it, an open outcome does not', () => {
    let made = 0;
    const keys = new IntentKeys(() => `k${(made += 1)}`);
    expect([keys.keyFor('a'), keys.keyFor('a'), keys.keyFor('b')]).toEqual(['k1', 'k1', 'k2']);
    for (const open of [dropped(), new LostAnswerError(504, ''), new UnconfirmedWriteError(null), new UnreadableAnswerError(['id'])]) {
      keys.settleUnlessUnknown('a', open);
      expect(keys.keyFor('a')).toBe('k1');
    }
    keys.settleUnlessUnknown('a', { error: { errorCode: 'common.validation', code: 400 } });
    expect(keys.keyFor('a')).toBe('k3');
    keys.settle('b');
    expect(keys.keyFor('b')).toBe('k4');
  });
});
