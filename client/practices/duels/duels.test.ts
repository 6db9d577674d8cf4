import { beforeEach, describe, expect, it, vi } from 'vitest';
import { makeChallenge as challenge } from '@/api/practice/challenge.testing';
import { currentDuelRow } from './DuelsCard';
import { pickerScore } from './pickerScore';

const fetchChallengeForSession = vi.fn();
const createChallenge = vi.fn();
vi.mock('@/api/practice', async (importOriginal) => ({
  ...(await importOriginal<typeof import('@/api/practice')>()),
  fetchChallengeForSession: (...args: unknown[]) => fetchChallengeForSession(...args),
  createChallenge: (...args: unknown[]) => createChallenge(...args),
}));
const shareOrCopyLink = vi.fn();
vi.mock('@/services', () => ({ shareOrCopyLink: (options: unknown) => shareOrCopyLink(options) }));
const { ExpiredDuelError, inviteToDuel } = await import('./inviteToDuel');
const { buildDuelLink } = await import('@/api/practice');

describe('duel picker and list', () => {
  it.each([
    [71.4, 7, 5, 0],
    [42.9, 7, 3, 1],
    [28.6, 7, 2, 7],
    [null, 7, null, 7],
    [100, 0, 0, 7],
  ])('a picker row at %s%% of %i is %s right with accent %i', (score, items, correct, accent) => {
    expect(pickerScore(score, items)).toMatchObject({ correct, accent });
  });

  it.each([
    [0, 5, 0],
    [68, 5, 1],
    [1000, 5, 4],
    [-40, 5, 0],
  ])('scroll offset %i over %i rows marks row %i', (offset, rows, row) => {
    expect(currentDuelRow(offset, rows)).toBe(row);
  });
});

describe('inviting to a duel', () => {
  const t = ((key: string) => key) as never;
  beforeEach(() => {
    fetchChallengeForSession.mockReset();
    createChallenge.mockReset();
    shareOrCopyLink.mockReset().mockResolvedValue(undefined);
  });

  it('reuses a live duel of the session without creating another', async () => {
    fetchChallengeForSession.mockResolvedValue(challenge({ token: 'live' }));
    await inviteToDuel({} as never, 'https://svc.test', 's1', 'Ada', t);
    expect(createChallenge).not.toHaveBeenCalled();
    expect(shareOrCopyLink).toHaveBeenCalledWith({
      url: 'https://svc.test/challenge/live',
      content: { message: 'https://svc.test/challenge/live', url: 'https://svc.test/challenge/live' },
      copiedTitle: 'practices:share.linkCopiedTitle',
      copiedMessage: 'practices:share.linkCopied',
    });
  });

  it('creates a duel when the session has none', async () => {
    fetchChallengeForSession.mockResolvedValue(null);
    createChallenge.mockResolvedValue('fresh');
    await inviteToDuel({} as never, 'https://svc.test/', 's1', 'Ada', t);
    expect(createChallenge).toHaveBeenCalledWith({}, 's1', 'Ada');
    expect(shareOrCopyLink).toHaveBeenCalledWith(expect.objectContaining({ url: 'https://svc.test/challenge/fresh' }));
  });

  it('never shares an expired token: it asks for a new duel', async () => {
    fetchChallengeForSession.mockResolvedValue(challenge({ token: 'dead', isExpired: true }));
    createChallenge.mockResolvedValue('new');
    await inviteToDuel({} as never, 'https://svc.test', 's1', 'Ada', t);
    expect(createChallenge).toHaveBeenCalledTimes(1);
    expect(shareOrCopyLink).toHaveBeenCalledWith(expect.objectContaining({ url: 'https://svc.test/challenge/new' }));
  });

  it('fails with the expired text when the service hands the dead token back', async () => {
    fetchChallengeForSession.mockResolvedValue(challenge({ token: 'dead', isExpired: true }));
    createChallenge.mockResolvedValue('dead');
    const attempt = inviteToDuel({} as never, 'https://svc.test', 's1', 'Ada', t);
    await expect(attempt).rejects.toBeInstanceOf(ExpiredDuelError);
    await expect(attempt).rejects.toMatchObject({ error: { errorCode: 'challenge.expired' } });
    expect(shareOrCopyLink).not.toHaveBeenCalled();
  });

  it('passes a service error on and shares nothing', async () => {
    fetchChallengeForSession.mockResolvedValue(null);
    createChallenge.mockRejectedValue({ error: { errorCode: 'challenge.source_session.no_word_items' } });
    await expect(inviteToDuel({} as never, 'https://svc.test', 's1', 'Ada', t)).rejects.toMatchObject({
      error: { errorCode: 'challenge.source_session.no_word_items' },
    });
    expect(shareOrCopyLink).not.toHaveBeenCalled();
  });

  it('percent-encodes the token in the link', () => {
    expect(buildDuelLink('https://svc.test', 'a/b?c#d')).toBe('https://svc.test/challenge/a%2Fb%3Fc%23d');
  });
});
