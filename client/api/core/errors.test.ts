import i18next from 'i18next';
import { describe, expect, it } from 'vitest';
import { resolveErrorMessage, toApiError, type ApiError } from './errors';
import { isNetworkError, NetworkError } from './networkError';

const errors = {
  network: "You're offline. Check your connection and try again.",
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
    ['a network failure', { isNetworkError: true }, errors.network],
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
    expect(resolveErrorMessage({ isNetworkError: true }, keyOnly)).toBe(errors.network);
    expect(resolveErrorMessage({ errorCode: 'a.b', isNetworkError: false }, keyOnly)).toBe(errors.unexpected);
  });
});
