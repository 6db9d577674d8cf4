import i18next from 'i18next';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { UnreadableAnswerError } from './answer';
import { resolveErrorMessage, toApiError, type ApiError } from './errors';
import { failureKindOf, isUnconfirmedWrite, type FailureKind } from './failureKind';
import { AnswerCutOffError, isNetworkError, NetworkError } from './networkError';
import { TimeLimitError } from './timeLimits';
import { LostAnswerError, UnconfirmedWriteError } from './writeOutcome';

const errors = {
  network: "You're offline. Check your connection and try again.",
  unreachable: "Can't reach Quillo right now. Please try again.",
  timed_out: 'Quillo is taking too long to answer. Please try again.',
  answer_cut_off: "Quillo's answer was cut off on the way. Please try again.",
  unexpected: 'Something went wrong. Please try again.',
  common: { unauthorized: 'Your session has ended. Sign in again to continue.' },
  exercises: { session: { not_in_progress: "This practice session isn't currently in progress." } },
  limits: { words: 'You can keep {{count}} words.' },
};

async function errorsT() {
  const i18n = i18next.createInstance();
  await i18n.init({ lng: 'en', ns: ['errors'], resources: { en: { errors } }, interpolation: { escapeValue: false }, showSupportNotice: false });
  return i18n.getFixedT('en', 'errors');
}

describe('isNetworkError', () => {
  it.each<[unknown, boolean]>([
    [new TypeError('Failed to fetch'), true],
    [new TypeError('Load failed'), true],
    [new Error('fetch failed'), true],
    [new Error('NetworkError when attempting to fetch resource.'), true],
    [new NetworkError(new TypeError('cancelled')), true],
    [new Error('Something else'), false],
    ['network', false],
    [{ message: 'network' }, false],
    [null, false],
  ])('%s → %s', (value, expected) => {
    expect(isNetworkError(value)).toBe(expected);
  });
});

describe('toApiError', () => {
  it.each<[string, unknown, ApiError]>([
    ['a network failure', new TypeError('Failed to fetch'), { isNetworkError: true }],
    ['a text body', '<html>Bad Gateway</html>', { isNetworkError: false }],
    ['nothing', undefined, { isNetworkError: false }],
    [
      'an envelope',
      { error: { errorCode: 'common.forbidden', params: { id: 1 }, message: 'no', code: 403 } },
      { errorCode: 'common.forbidden', params: { id: 1 }, message: 'no', httpStatus: 403, isNetworkError: false },
    ],
    ['an inner record', { errorCode: 'x.y', code: 'not a number', params: 'not an object' }, { errorCode: 'x.y', isNetworkError: false }],
    ['an error of the client', new Error('Sign-in could not be completed.'), { message: 'Sign-in could not be completed.', isNetworkError: false }],
  ])('maps %s', (_name, value, expected) => {
    expect(toApiError(value)).toEqual(expected);
  });
});

describe('resolveErrorMessage', () => {
  it.each<[string, ApiError, string]>([
    ['a refused connection while online', { isNetworkError: true }, errors.unreachable],
    ['a stall past the deadline while online', { isNetworkError: true, timedOut: true }, errors.timed_out],
    ['an answer cut off while online', { isNetworkError: true, cutOff: true }, errors.answer_cut_off],
    ['a known code', { errorCode: 'common.unauthorized', isNetworkError: false }, errors.common.unauthorized],
    ['a known code with params', { errorCode: 'limits.words', params: { count: 5 }, isNetworkError: false }, 'You can keep 5 words.'],
    ['an unknown code with a message', { errorCode: 'billing.card.declined', message: 'Card declined', isNetworkError: false }, 'Card declined'],
    ['an unknown code without a message', { errorCode: 'billing.card.declined', isNetworkError: false }, errors.unexpected],
    ['a message without a code', { message: 'internal detail', httpStatus: 500, isNetworkError: false }, errors.unexpected],
    ['a code naming a subtree, with a message', { errorCode: 'exercises.session', message: 'Session problem', isNetworkError: false }, 'Session problem'],
    ['a code naming a subtree, without a message', { errorCode: 'common', isNetworkError: false }, errors.unexpected],
  ])('shows the right text for %s', async (_name, error, expected) => {
    expect(resolveErrorMessage(error, await errorsT())).toBe(expected);
  });

  it('falls back to built-in English when the table is not loaded', () => {
    const keyOnly = (key: string) => key;
    expect(resolveErrorMessage({ isNetworkError: true }, keyOnly)).toBe(errors.unreachable);
    expect(resolveErrorMessage({ isNetworkError: true, timedOut: true }, keyOnly)).toBe(errors.timed_out);
    expect(resolveErrorMessage({ isNetworkError: true, cutOff: true }, keyOnly)).toBe(errors.answer_cut_off);
    expect(resolveErrorMessage({ errorCode: 'a.b', isNetworkError: false }, keyOnly)).toBe(errors.unexpected);
  });
});

const refused = new NetworkError(new TypeError('Failed to fetch'));
const stalled = new NetworkError(new TimeLimitError('no answer to GET /v1/x', 60_000));
const cutOff = new NetworkError(new AnswerCutOffError(new TypeError('network error')));

describe('while the device is offline', () => {
  afterEach(() => vi.restoreAllMocks());

  it.each<[string, unknown, boolean, boolean]>([
    // [write failure, told as unconfirmed online, told as unconfirmed offline]
    ['a dropped connection', refused, true, false],
    ['a stall', stalled, true, false],
    ['both sends dropped', new UnconfirmedWriteError(refused), true, false],
    ['a gateway in place of the answer', new LostAnswerError(504, ''), true, true],
    ['a refusal', { error: { errorCode: 'common.validation', code: 400 } }, false, false],
  ])('a write failed by %s is told as unconfirmed only where it may have left the device', (_name, error, online, offline) => {
    expect(isUnconfirmedWrite(error)).toBe(online);
    vi.spyOn(navigator, 'onLine', 'get').mockReturnValue(false);
    expect(isUnconfirmedWrite(error)).toBe(offline);
  });

  it.each([refused, stalled, cutOff])('a transport failure says the device is offline (%s)', async (failure) => {
    vi.spyOn(navigator, 'onLine', 'get').mockReturnValue(false);
    expect(resolveErrorMessage(toApiError(failure), await errorsT())).toBe(errors.network);
    expect(failureKindOf(failure)).toBe('offline');
  });
});

describe('failureKindOf', () => {
  it.each<[string, unknown, FailureKind]>([
    ['a refused connection', refused, 'unreachable'],
    ['a stall past the deadline', stalled, 'timedOut'],
    ['an answer whose body broke off after its status', cutOff, 'cutOff'],
    ['a proxy page of a failed answer', '<html>503 Service Unavailable</html>', 'serviceFailed'],
    ['an envelope of a 503', { error: { code: 503 } }, 'serviceFailed'],
    ['an answer that does not fit its schema', new UnreadableAnswerError(['data']), 'unreadable'],
    ['a 404 envelope', { error: { errorCode: 'vocabulary.vocabulary.not_found', code: 404 } }, 'notFound'],
    ['a bare 404', { error: { code: 404 } }, 'notFound'],
    ['a 403 envelope', { error: { errorCode: 'common.forbidden', code: 403 } }, 'refused'],
    ['a code of the service without a status', { error: { errorCode: 'exercises.session.not_in_progress' } }, 'refused'],
    ['a fault of the client itself', new Error('boom'), 'serviceFailed'],
    ['nothing', undefined, 'serviceFailed'],
    ['a gateway in place of the answer to a write', new LostAnswerError(504, '<html>504</html>'), 'serviceFailed'],
    // A write whose outcome could not be found out is not the service's "no": it is as the read-back failed.
    ['a write left unconfirmed by a refused connection', new UnconfirmedWriteError(refused), 'unreachable'],
    ['a write left unconfirmed by a gateway', new UnconfirmedWriteError(new LostAnswerError(502, '')), 'serviceFailed'],
    ['a write left unconfirmed by an answer that broke off', new UnconfirmedWriteError(cutOff), 'cutOff'],
  ])('%s is %s', (_name, error, kind) => {
    expect(failureKindOf(error)).toBe(kind);
  });

  it('tells a stall and a cut-off answer from a refusal in the mapped form', () => {
    expect(toApiError(stalled)).toEqual({ isNetworkError: true, timedOut: true });
    expect(toApiError(cutOff)).toEqual({ isNetworkError: true, cutOff: true });
    expect(toApiError(refused)).toEqual({ isNetworkError: true });
  });
});
