import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { toDuelRow, type Challenge } from '@/api/practice';
import { makeChallenge } from '@/api/practice/challenge.testing';
import { ThemeProvider } from '@/design';
import { changeLanguage, i18n, init } from '@/i18n';
import { DuelsCard } from './duels/DuelsCard';
import { PhrasebookRow } from './PhrasebookRow';
import { ReviewQueueCard } from './ReviewQueueCard';
import { WordBankCard } from './WordBankCard';

beforeAll(async () => {
  await init();
  await i18n.changeLanguage('en');
});
afterEach(cleanup);

const themed = (node: ReactNode) => render(<ThemeProvider mode="light">{node}</ThemeProvider>);

const challenge = (index: number, overrides: Partial<Challenge> = {}): Challenge =>
  makeChallenge({ token: `t${index}`, sourceExerciseSessionId: `s${index}`, ...overrides });

describe('duels card', () => {
  it('shows the rows it was given, the record and how many more were sent', () => {
    const rows = Array.from({ length: 10 }, (_, index) =>
      toDuelRow(challenge(index, index === 0 ? { opponents: [{ displayName: 'Bo', score: 70 }, { displayName: 'Cy', score: 0 }] } : {})),
    );
    const onOpen = vi.fn();
    themed(<DuelsCard rows={rows} total={12} loading={false} onOpen={onOpen} />);
    expect(screen.getAllByTestId('duel-row')).toHaveLength(10);
    expect(screen.getByTestId('duel-record').textContent).toBe('1–0');
    expect(screen.getByText('…and 2 more.')).toBeTruthy();
    expect(screen.getAllByTestId('duel-row')[0]?.textContent).toContain('Bo +1');
    expect(screen.getByTestId('duel-score').textContent).toBe('8 – 7');
    fireEvent.click(screen.getByRole('button', { name: /^Bo / }));
    expect(onOpen).toHaveBeenCalledWith('s0');
  });

  it.each([
    [true, 'Reading your duels…'],
    [false, 'Nobody has beaten you yet. Nobody has tried.'],
  ])('without rows, loading %s reads "%s"', (loading, text) => {
    themed(<DuelsCard rows={[]} total={0} loading={loading} onOpen={vi.fn()} />);
    expect(screen.getByText(text)).toBeTruthy();
  });
});

describe('word bank', () => {
  it('lists the bands with samples and the rescued note, and opens a band by name', () => {
    const onOpenBand = vi.fn();
    themed(
      <WordBankCard
        bands={{ learning: 40, settling: 2, settled: 0 }}
        rescuedCount={3}
        samples={{ learning: ['a', 'b', 'c'] }}
        overallAccuracy={72.5}
        currentStreak={4}
        onOpenBand={onOpenBand}
        onSeeAll={vi.fn()}
      />,
    );
    expect(screen.getByTestId('bank-row-learning').textContent).toContain('a · b · c  +37');
    expect(screen.getByText('73% right, all time')).toBeTruthy();
    expect(screen.getByTestId('bank-row-rescued').textContent).toContain('Answered while the schedule said you were losing them.');
    const band = screen.getByRole('button', { name: /^Almost held/ });
    expect(band.getAttribute('aria-description')).toBe('Show the words in Almost held');
    fireEvent.click(band);
    expect(onOpenBand).toHaveBeenCalledWith('settling', 'Almost held');
  });

  it('is empty when no band and no rescued word has anything', () => {
    themed(<WordBankCard bands={undefined} rescuedCount={0} samples={{}} overallAccuracy={0} currentStreak={0} onOpenBand={vi.fn()} onSeeAll={vi.fn()} />);
    expect(screen.getByText('Nothing in the bank yet.')).toBeTruthy();
    expect(screen.queryByTestId('bank-row-learning')).toBeNull();
  });
});

describe('review queue', () => {
  it('hides a due word behind bars until the learner uncovers it', () => {
    const past = new Date(Date.now() - 60_000).toISOString();
    const later = new Date(Date.now() + 3 * 24 * 3600_000).toISOString();
    themed(
      <ReviewQueueCard
        words={[
          { vocabularyId: 'v1', lemma: 'lucid', leitnerBox: 2, dueAt: past },
          { vocabularyId: 'v2', lemma: 'wary', leitnerBox: 5, dueAt: later },
          { vocabularyId: 'v3', lemma: 'hidden-third', leitnerBox: 1, dueAt: later },
        ]}
        total={9}
        loading={false}
      />,
    );
    expect(screen.getAllByTestId('schedule-row')).toHaveLength(2);
    expect(screen.queryByText('lucid')).toBeNull();
    expect(screen.getByText('NOW')).toBeTruthy();
    expect(screen.getByText('9 words')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Uncover this word' }));
    expect(screen.getByText('lucid')).toBeTruthy();
    expect((screen.getByText('wary') as HTMLElement).style.textDecoration).toBe('line-through');
  });
});

describe('phrasebook row', () => {
  it.each([
    ['en', 1234, 'PHRASES  1,234'],
    ['de', 1234, 'WENDUNGEN  1.234'],
    ['en', 0, 'PHRASES  0'],
  ] as const)('in %s, %i saved phrases read "%s"', async (language, total, text) => {
    await changeLanguage(language);
    themed(<PhrasebookRow phraseTotal={total} onPress={() => undefined} />);
    expect(screen.getByTestId('phrase-count').textContent).toBe(text);
    await changeLanguage('en');
  });

  it('shows no count until the total is known, and opens the phrases when pressed', () => {
    const onPress = vi.fn();
    themed(<PhrasebookRow phraseTotal={null} onPress={onPress} />);
    expect(screen.queryByTestId('phrase-count')).toBeNull();
    fireEvent.click(screen.getByTestId('phrasebook-row'));
    expect(onPress).toHaveBeenCalledOnce();
  });
});
