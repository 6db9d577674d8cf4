import { beforeEach, describe, expect, it } from 'vitest';
import {
  PENDING_PAIRING_KEY,
  pairingRouteFor,
  rememberPendingPairing,
  routeAfterSignIn,
  takePendingPairing,
} from './pairing';

beforeEach(() => localStorage.clear());

describe('pending pairing', () => {
  const at = 1_000_000;

  it.each([
    [0, 'ABC123'],
    [109_999, 'ABC123'],
    [110_000, null],
    [111_000, null],
  ])('taken %i ms after remembering gives %j and removes the record', (age, expected) => {
    rememberPendingPairing('ABC123', at);
    expect(takePendingPairing(at + age)).toBe(expected);
    expect(localStorage.getItem(PENDING_PAIRING_KEY)).toBeNull();
    expect(takePendingPairing(at + age)).toBeNull();
  });

  it.each([['not json'], ['null'], ['{"at":1000000}'], ['{"code":"X"}'], ['{"code":"","at":1000000}']])(
    'reads the damaged record %s as nothing and removes it',
    (stored) => {
      localStorage.setItem(PENDING_PAIRING_KEY, stored);
      expect(takePendingPairing(at)).toBeNull();
      expect(localStorage.getItem(PENDING_PAIRING_KEY)).toBeNull();
    },
  );
});

describe('pairing routes', () => {
  it.each([
    ['ABC123', '/pair/ABC123'],
    ['a/b?c#d', '/pair/a%2Fb%3Fc%23d'],
    ['../settings', '/pair/..%2Fsettings'],
    ['with space', '/pair/with%20space'],
  ])('%j goes to %s', (code, route) => {
    expect(pairingRouteFor(code)).toBe(route);
  });

  it('sends a learner with a remembered code to pairing, else home', () => {
    rememberPendingPairing('X/1', 5);
    expect(routeAfterSignIn(10)).toBe('/pair/X%2F1');
    expect(routeAfterSignIn(10)).toBe('/');
  });
});
