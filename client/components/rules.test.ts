import { describe, expect, it } from 'vitest';
import { withGlassAlpha } from './glass';
import { resolveSaveWordsMedia, saveWordsTabletVideoUrl } from './howToMedia';
import { decidePiece, pieceDelayMs, startsNewRun } from './puzzleRun';
import { buildReport, canSendReport, type ReportTarget } from './reportRules';
import { ruledBars } from './RuledText';
import {
  minutesToPosition,
  minutesToTime,
  positionToMinutes,
  shortTimeZoneName,
  slotOf,
  timeToMinutes,
} from './timeOfDay';
import { pressedLift } from './useCardPress';
import { fittedFontSize } from './useFittedFontSize';

describe('withGlassAlpha', () => {
  it.each([
    ['#1A1A1A', 0.58, '#1A1A1A94'],
    [' #1A1A1A ', 0.5, '#1A1A1A80'],
    ['#1A1A1A', 0.3, '#1A1A1A4d'],
    ['#1A1A1A', 1, '#1A1A1Aff'],
    ['#1A1A1A', 0, '#1A1A1A00'],
    ['rgba(0, 0, 0, 1)', 0.5, 'rgba(0, 0, 0, 1)'],
  ])('%s at %s is %s', (color, alpha, expected) => {
    expect(withGlassAlpha(color, alpha)).toBe(expected);
  });
});

describe('how-to media', () => {
  it.each([
    [true, false, 'de', 'how-to-desktop-en.mp4'],
    [true, false, 'es', 'how-to-desktop-es.mp4'],
    [true, true, 'FR', 'how-to-desktop-fr.mp4'],
    [false, true, 'es', 'how-to-tablet-en.mp4'],
    [false, false, 'fr', 'how-to-phone-en.mp4'],
  ])('desktop %s, tablet %s, %s', (isDesktop, isTablet, language, file) => {
    const media = resolveSaveWordsMedia(isDesktop, isTablet, language, 'XX');
    expect(media.videoUrl.endsWith(`/${file}`)).toBe(true);
    expect(media.posterUrl.endsWith(`/${file.replace('.mp4', '-poster.jpg')}`)).toBe(true);
  });

  it('serves the tablet video in English only', () => {
    expect(saveWordsTabletVideoUrl()).toMatch(/how-to-tablet-en\.mp4$/);
  });
});

describe('time of day', () => {
  it.each([
    ['07:30', 450, 90 / 1080, 'morning'],
    ['abc', 1200, 840 / 1080, 'evening'],
    [null, 1200, 840 / 1080, 'evening'],
    ['12:00', 720, 360 / 1080, 'afternoon'],
    ['18:00', 1080, 720 / 1080, 'evening'],
    ['1:2:3', 1200, 840 / 1080, 'evening'],
    ['03:00', 180, 0, 'morning'],
    [':30', 1200, 840 / 1080, 'evening'],
  ])('%j is %s minutes at %s, %s', (value, minutes, position, slot) => {
    expect(timeToMinutes(value)).toBe(minutes);
    expect(minutesToPosition(minutes)).toBeCloseTo(position, 10);
    expect(slotOf(minutes)).toBe(slot);
  });

  it.each([
    [1, '24:00'],
    [0, '06:00'],
    [0.5, '15:00'],
    [1 / 2160, '06:01'],
    [2, '24:00'],
  ])('position %s reads %s', (position, text) => {
    expect(minutesToTime(positionToMinutes(position))).toBe(text);
  });

  it.each([
    ['Europe/Istanbul', 'Istanbul'],
    ['America/New_York', 'New York'],
    ['America/Argentina/Buenos_Aires', 'Buenos Aires'],
    [undefined, 'UTC'],
  ])('time zone %s shows as %s', (zone, shown) => {
    expect(shortTimeZoneName(zone)).toBe(shown);
  });
});

describe('fittedFontSize', () => {
  it.each([
    ['abcdefghij', 200, 33, 18, 3, 28],
    ['abcdefghij', 0, 33, 18, 3, 33],
    ['', 200, 33, 18, 3, 33],
    ['abcdefghij', 50, 33, 18, 0, 18],
    ['ab', 1000, 33, 18, 0, 33],
  ])('%j in %s (size %s, min %s, tracking %s) is %s', (text, width, size, min, tracking, expected) => {
    expect(fittedFontSize(text, width, size, min, tracking)).toBe(expected);
  });
});

describe('ruledBars', () => {
  it('draws one bar per word, at least 10 wide', () => {
    expect(ruledBars('a  b', 15)).toEqual([
      { width: 10, height: 9 },
      { width: 10, height: 9 },
    ]);
    expect(ruledBars('  hello\nworld ', 10)).toEqual([
      { width: 30, height: 6 },
      { width: 30, height: 6 },
    ]);
    expect(ruledBars('   ', 15)).toEqual([]);
  });
});

describe('puzzle entrance', () => {
  const stage = { epoch: 2, startedAt: 1000, ready: true, enabled: true };

  it.each([
    [7, 315],
    [9, 315],
    [0, 0],
    [3, 135],
  ])('piece %s waits %s ms', (index, delay) => {
    expect(pieceDelayMs(index)).toBe(delay);
  });

  it.each([
    [null, true],
    [1000, false],
    [1000 - 400, true],
    [1000 - 399, false],
  ])('after a blur at %s a focus at 1000 starts a run: %s', (blurAt, expected) => {
    expect(startsNewRun(1000, blurAt)).toBe(expected);
  });

  it.each([
    ['no run yet', { ...stage, epoch: 0 }, 0, 1000, { kind: 'show', played: false }],
    ['disabled', { ...stage, enabled: false }, 0, 1000, { kind: 'show', played: false }],
    ['already played', stage, 2, 1000, { kind: 'show', played: false }],
    ['ready in time', stage, 1, 1500, { kind: 'animate' }],
    ['late', stage, 1, 1701, { kind: 'show', played: true }],
    ['not ready', { ...stage, ready: false }, 1, 1200, { kind: 'wait', delayMs: 700 }],
  ])('%s', (_, state, played, now, expected) => {
    expect(decidePiece(state, played, now)).toEqual(expected);
  });
});

describe('report sending rules', () => {
  const word: ReportTarget = { targetType: 'vocabulary', targetId: 'v1', word: 'serendipity', pronunciation: '/ˌser.ənˈdɪp.ə.ti/', level: 'C1' };
  const exercise: ReportTarget = { targetType: 'exercise_item', targetId: 'e1', exerciseType: 'Cloze', promptExcerpt: 'She ___ home.' };

  it.each([
    [null, 'wrong', false],
    ['definition', '   ', false],
    ['definition', ' wrong ', true],
  ] as const)('issue %s with description %j can be sent: %s', (issue, description, expected) => {
    expect(canSendReport(issue, description)).toBe(expected);
  });

  it('sends the description as typed and leaves a blank suggestion out', () => {
    expect(buildReport(word, 'definition', ' wrong ', '   ')).toEqual({
      targetType: 'vocabulary',
      targetId: 'v1',
      targetSnapshot: { word: 'serendipity', pronunciation: '/ˌser.ənˈdɪp.ə.ti/', level: 'C1' },
      issueType: 'definition',
      description: ' wrong ',
    });
    expect(buildReport(exercise, 'technical_issue', 'x', ' fix ')).toEqual({
      targetType: 'exercise_item',
      targetId: 'e1',
      targetSnapshot: { exerciseType: 'Cloze', promptExcerpt: 'She ___ home.' },
      issueType: 'technical_issue',
      description: 'x',
      suggestion: ' fix ',
    });
  });

  it('refuses an issue that does not belong to the target', () => {
    expect(buildReport(word, 'technical_issue', 'x', '')).toBeNull();
    expect(buildReport(exercise, 'definition', 'x', '')).toBeNull();
  });
});

describe('pressedLift', () => {
  it('keeps the style while up and only sinks the card, without its shadow, while pressed', () => {
    const style = { boxShadow: '0px 4px 0px 0px red', backgroundColor: 'blue' };
    expect(pressedLift(style, false)).toBe(style);
    expect(pressedLift(style, true)).toEqual({ transform: 'translateY(4px)' });
  });
});
