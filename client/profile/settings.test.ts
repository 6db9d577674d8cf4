import { describe, expect, it } from 'vitest';
import { interpretShortcutKey, type ShortcutKeyPress } from './desktop/accelerator';
import { groupLoginHistory, nextHistoryFilter } from './account/loginHistory';
import { identityValue, mixTowardWhite, openableSheet, resolveIdentityAddress, type IdentityValue } from './identity';
import { inboxRelativeTime, notificationDestination, notificationText, notificationValues } from './notifications/notificationRows';
import i18next, { type TFunction } from 'i18next';
import { SUPPORTED_LANGUAGES } from '@/i18n/languages';
import { loadLanguageTables } from '@/i18n/resources';
import { adoptLookupSections, adoptPracticeModules, toggleLookupSection, togglePracticeModule } from './settingLists';
import { fsrsChartPoints } from './learning/LearningSheet';
import type { AppNotification, LoginHistoryEntry } from '@/api/account';

const press = (key: string, held: Partial<ShortcutKeyPress> = {}): ShortcutKeyPress => ({
  key,
  metaKey: false,
  ctrlKey: false,
  altKey: false,
  shiftKey: false,
  ...held,
});

describe('shortcut recorder keys', () => {
  it.each([
    ['Ctrl+Shift+k', press('k', { ctrlKey: true, shiftKey: true }), 'other', { kind: 'record', accelerator: 'Ctrl+Shift+K' }],
    ['Meta+Ctrl+k on macOS', press('k', { metaKey: true, ctrlKey: true }), 'mac', { kind: 'record', accelerator: 'CmdOrCtrl+K' }],
    ['Super+k on Linux', press('k', { metaKey: true }), 'other', { kind: 'record', accelerator: 'Super+K' }],
    ['Super+Ctrl+k on Linux', press('k', { metaKey: true, ctrlKey: true }), 'other', { kind: 'record', accelerator: 'Super+Ctrl+K' }],
    ['Super held without the Meta flag', press('k', { superHeld: true }), 'other', { kind: 'record', accelerator: 'Super+K' }],
    ['Super held with Ctrl, no Meta flag', press('k', { superHeld: true, ctrlKey: true }), 'other', { kind: 'record', accelerator: 'Super+Ctrl+K' }],
    ['the Super key itself', press('Super', { superHeld: true, ctrlKey: true }), 'other', { kind: 'ignore' }],
    ['Alt+F5', press('F5', { altKey: true }), 'other', { kind: 'record', accelerator: 'Alt+F5' }],
    ['Ctrl+space keeps its blank', press(' ', { ctrlKey: true }), 'other', { kind: 'record', accelerator: 'Ctrl+ ' }],
    ['Ctrl+ArrowUp', press('ArrowUp', { ctrlKey: true }), 'other', { kind: 'record', accelerator: 'Ctrl+ArrowUp' }],
    ['Shift+k alone', press('k', { shiftKey: true }), 'other', { kind: 'ignore' }],
    ['a lone Control', press('Control', { ctrlKey: true }), 'other', { kind: 'ignore' }],
    ['Meta as the key with Shift held', press('Meta', { metaKey: true, shiftKey: true }), 'other', { kind: 'ignore' }],
    ['Escape', press('Escape'), 'other', { kind: 'cancel' }],
    ['a Cyrillic letter is taken by its place', press('ф', { code: 'KeyA', ctrlKey: true, altKey: true }), 'other', { kind: 'record', accelerator: 'Ctrl+Alt+A' }],
    ['a Cyrillic letter takes the Latin letter the host found on its key', press('н', { code: 'KeyY', latinLetter: 'Z', ctrlKey: true, altKey: true }), 'other', { kind: 'record', accelerator: 'Ctrl+Alt+Z' }],
    ['a Greek capital by its place', press('Ω', { code: 'KeyV', ctrlKey: true, shiftKey: true }), 'other', { kind: 'record', accelerator: 'Ctrl+Shift+V' }],
    ['a Latin letter keeps what it types (German Z at the Y place)', press('z', { code: 'KeyY', ctrlKey: true, altKey: true }), 'other', { kind: 'record', accelerator: 'Ctrl+Alt+Z' }],
    ['a Latin letter with a mark keeps what it types', press('ü', { code: 'BracketLeft', ctrlKey: true }), 'other', { kind: 'record', accelerator: 'Ctrl+Ü' }],
    ['a Cyrillic letter at a punctuation place stays as typed', press('ж', { code: 'Semicolon', ctrlKey: true }), 'other', { kind: 'record', accelerator: 'Ctrl+Ж' }],
    ['a digit keeps what it types', press('1', { code: 'Digit1', ctrlKey: true }), 'other', { kind: 'record', accelerator: 'Ctrl+1' }],
    ['Ctrl+Escape', press('Escape', { ctrlKey: true }), 'other', { kind: 'cancel' }],
    ['Ctrl+Alt with a dead key', press('Dead', { code: 'Equal', ctrlKey: true, altKey: true }), 'other', { kind: 'unrecordable' }],
    ['Ctrl+Shift with a dead key on macOS', press('Dead', { code: 'Backquote', ctrlKey: true, shiftKey: true }), 'mac', { kind: 'unrecordable' }],
    ['Ctrl with a key the keyboard map does not name', press('Unidentified', { ctrlKey: true }), 'other', { kind: 'unrecordable' }],
    ['Alt with Compose', press('Compose', { code: 'AltRight', altKey: true }), 'other', { kind: 'unrecordable' }],
    ['Super with a key taken by an input method', press('Process', { superHeld: true }), 'other', { kind: 'unrecordable' }],
    ['a dead key without Ctrl, Alt or Super', press('Dead', { shiftKey: true }), 'other', { kind: 'ignore' }],
  ] as const)('%s', (_name, key, platform, step) => {
    expect(interpretShortcutKey(key, platform)).toEqual(step);
  });
});

describe('whole-list settings', () => {
  it('lookup sections keep the fixed order and never lose the last one', () => {
    expect(toggleLookupSection(['translation'], 'translation')).toBeNull();
    expect(toggleLookupSection(['translation'], 'formality')).toEqual(['translation', 'formality']);
    expect(toggleLookupSection(['translation', 'formality'], 'definition')).toEqual(['definition', 'translation', 'formality']);
    expect(adoptLookupSections(['examples', 'bogus', 'definition'])).toEqual(['definition', 'examples']);
    expect(adoptLookupSections(['bogus'])).toBeNull();
  });

  it('practice modules keep three, append in tap order and adopt the stored order', () => {
    expect(togglePracticeModule(['Hangman', 'Cloze', 'Flashcard'], 'Cloze')).toBeNull();
    expect(togglePracticeModule(['Hangman', 'Cloze', 'Flashcard'], 'Register')).toEqual(['Hangman', 'Cloze', 'Flashcard', 'Register']);
    expect(adoptPracticeModules(['Hangman', 'Cloze', 'Flashcard'])).toEqual(['Hangman', 'Cloze', 'Flashcard']);
    expect(adoptPracticeModules(['Hangman', 'Cloze', 'Matching'])).toHaveLength(12);
  });

  it('draws the interval chart across the measured width', () => {
    const points = fsrsChartPoints(206);
    expect(points[0]?.x).toBeCloseTo(3 + (2 / 49) * 200, 5);
    expect(points[4]).toEqual({ x: 203, y: 12 });
  });
});

describe('inbox', () => {
  const now = Date.parse('2025-03-10T12:00:00Z');
  const t = (key: string, values?: Record<string, unknown>) => (values?.count === undefined ? key : `${key}:${String(values.count)}`);
  it.each([
    [59 * 60_000, 'relativeTime.justNow'],
    [-5 * 60_000, 'relativeTime.justNow'],
    [3 * 3_600_000 + 1, 'relativeTime.hoursAgo:3'],
    [25 * 3_600_000, 'relativeTime.yesterday'],
    [49 * 3_600_000, 'relativeTime.daysAgo:2'],
  ])('%i ms ago reads %s', (elapsed, text) => {
    expect(inboxRelativeTime(new Date(now - elapsed).toISOString(), t, now)).toBe(text);
  });

  it('names the platform of captured words and sends only the keys it has', () => {
    const note: AppNotification = { id: 'n', type: 'wordsCaptured', readAt: null, createdAt: '', payload: { sourcePlatform: 'youtube', lemmas: ['a', 'b'] } };
    expect(notificationValues(note, t)).toMatchObject({ source: 'YouTube', words: 'a, b', count: 0 });
    expect(notificationDestination(note, true)).toEqual({ kind: 'route', route: '/(protected)/vocabularys?sourcePlatform=youtube' });
    expect(notificationDestination({ ...note, type: 'wordAnalyzed', payload: { title: '' } }, true)).toBeNull();
  });
});

/** The profile table of one language, as the page reads it. */
async function profileTexts(language: string): Promise<TFunction> {
  const instance = i18next.createInstance();
  await instance.init({ lng: language, ns: ['profile'], resources: { [language]: await loadLanguageTables(language) }, interpolation: { escapeValue: false }, showSupportNotice: false });
  return instance.getFixedT(language, 'profile');
}

describe('inbox texts in English', () => {
  const note = (type: string, payload: Record<string, unknown>): AppNotification => ({ id: 'n', type, readAt: null, createdAt: '', payload });
  it.each([
    ['practiceTime', {}, 'Practice time!', '0 words are waiting for you.'],
    ['practiceTime', { count: 1 }, 'Practice time!', '1 word is waiting for you.'],
    ['newWords', { count: 3 }, 'New words added', '3 new words are ready to learn.'],
    ['levelUp', { level: 'B2' }, 'Level up!', "You've reached B2."],
    ['weeklyReport', { wordCount: 14, practiceCount: 5 }, 'Weekly Report', 'You learned 14 words and completed 5 practices this week.'],
    ['weeklyReport', { wordCount: 1, practiceCount: 1 }, 'Weekly Report', 'You learned 1 word and completed 1 practice this week.'],
    ['leaderboardClosing', { rank: 3, points: 420 }, 'Your week closes tonight', "You're 3 in your group with 420 points."],
    ['leaderboardClosing', { rank: 9, points: 1 }, 'Your week closes tonight', "You're 9 in your group with 1 point."],
    ['wordAnalyzed', { title: '' }, 'New word saved', 'Its meaning is ready.'],
    ['wordAnalyzed', { title: 'lucid', body: 'clear', footer: 'B2' }, 'lucid', 'clear'],
    ['wordsCaptured', { count: 2, sourcePlatform: 'youtube', lemmas: ['lucid', 'wry'] }, '2 words from YouTube', 'lucid, wry — meanings ready.'],
    ['wordUnstudied', { lemma: 'Haus', language: 'German' }, 'Saved in another language', '“Haus” is German. Open that language to keep it.'],
    ['appUpdate', {}, 'App updated', 'New practice modules and bug fixes are live.'],
  ])('%s %j', async (type, payload, title, body) => {
    const text = notificationText(note(type, payload), await profileTexts('en'));
    expect([text.title, text.body]).toEqual([title, body]);
  });
});

describe('captured words, counted in each language', () => {
  const note = (count: number): AppNotification => ({ id: 'n', type: 'wordsCaptured', readAt: null, createdAt: '', payload: { count, sourceTitle: 'BBC', lemmas: ['lucid'] } });
  it.each([
    ['en', 1, '1 word from BBC'],
    ['en', 2, '2 words from BBC'],
    ['de', 1, '1 Wort aus BBC'],
    ['de', 5, '5 Wörter aus BBC'],
    ['ru', 1, '1 слово из BBC'],
    ['ru', 3, '3 слова из BBC'],
    ['ru', 5, '5 слов из BBC'],
    ['ru', 21, '21 слово из BBC'],
    ['fr', 1, '1 mot de BBC'],
    ['es', 1, '1 palabra de BBC'],
  ])('%s, %i: "%s"', async (language, count, title) => {
    expect(notificationText(note(count), await profileTexts(language)).title).toBe(title);
  });
});

describe('weekly figures, counted in each language', () => {
  const report = (wordCount: number, practiceCount: number): AppNotification => {
    const payload: Record<string, unknown> = { wordCount, practiceCount };
    return { id: 'n', type: 'weeklyReport', readAt: null, createdAt: '', payload };
  };
  it.each([
    ['de', 1, 1, 'Du hast diese Woche 1 Wort gelernt und 1 Übung abgeschlossen.'],
    ['de', 12, 3, 'Du hast diese Woche 12 Wörter gelernt und 3 Übungen abgeschlossen.'],
    ['ru', 21, 5, 'На этой неделе ты выучил 21 слово и завершил 5 практик.'],
    ['ru', 3, 2, 'На этой неделе ты выучил 3 слова и завершил 2 практики.'],
  ])('%s: %i words and %i practices', async (language, wordCount, practiceCount, body) => {
    expect(notificationText(report(wordCount, practiceCount), await profileTexts(language)).body).toBe(body);
  });
});

describe('interface language names', () => {
  const OWN_NAMES: Record<string, string> = {
    en: 'English', tr: 'Türkçe', de: 'Deutsch', es: 'Español', fr: 'Français',
    it: 'Italiano', ja: '日本語', pt: 'Português', ru: 'Русский', zh: '中文',
  };
  it('every interface language lists each language by its own name, so a learner can find theirs in any of them', async () => {
    for (const language of SUPPORTED_LANGUAGES) {
      const t = await profileTexts(language);
      const shown = Object.fromEntries(SUPPORTED_LANGUAGES.map((code) => [code, t(`appLanguageOption.${code}`)]));
      expect(shown, language).toEqual(OWN_NAMES);
    }
  });
});

describe('profile identity', () => {
  it.each([
    ['devices', false, 'devices'],
    ['desktop', false, null],
    ['desktop', true, 'desktop'],
    ['settings', true, null],
    ['', true, null],
  ])('sheet %j in the desktop shell %s opens %j', (value, desktop, opened) => {
    expect(openableSheet(value, desktop)).toBe(opened);
  });

  it('finds the address in the session, the current login or the last successful one', () => {
    const login = (fields: Partial<LoginHistoryEntry>) => ({ isCurrentSession: false, status: 'success', ipAddress: '', ...fields }) as LoginHistoryEntry;
    expect(resolveIdentityAddress([], [login({ status: 'failed', ipAddress: '1.1.1.1' }), login({ ipAddress: '2.2.2.2' })])).toBe('2.2.2.2');
    expect(resolveIdentityAddress([], [login({ ipAddress: '2.2.2.2' }), login({ isCurrentSession: true, ipAddress: '3.3.3.3' })])).toBe('3.3.3.3');
    expect(resolveIdentityAddress(undefined, undefined)).toBeNull();
  });

  it.each<[string, string | null, Array<'data' | 'empty' | 'loading' | 'failed'>, IdentityValue]>([
    ['a value, though another source failed', '1.2.3.4', ['data', 'failed'], { kind: 'value', text: '1.2.3.4' }],
    ['no value while a source failed', null, ['data', 'failed'], { kind: 'failed' }],
    ['no value while a source is still loading', null, ['data', 'loading'], { kind: 'loading' }],
    ['no value once every source answered', null, ['data', 'empty'], { kind: 'none' }],
  ])('an identity row with %s', (_name, text, loads, expected) => {
    const load = (state: (typeof loads)[number]) => ({
      data: state === 'data' ? [{}] : state === 'empty' ? [] : undefined,
      isError: state === 'failed',
      error: state === 'failed' ? { error: { code: 503 } } : null,
      errorUpdateCount: state === 'failed' ? 1 : 0,
      refetch: () => undefined,
    });
    expect(identityValue(text, loads.map(load))).toEqual(expected);
  });

  it('mixes only six-digit colours toward white', () => {
    expect(mixTowardWhite(' #000000 ', 0.3)).toBe('#4d4d4d');
    expect(mixTowardWhite('#ffffff', 2)).toBe('#ffffff');
    expect(mixTowardWhite('rgb(0,0,0)', 0.3)).toBe('rgb(0,0,0)');
  });
});

describe('login history', () => {
  it('toggles a status filter and groups days in the order they first occur', () => {
    expect(nextHistoryFilter('failed', 'failed')).toBe('all');
    expect(nextHistoryFilter('all', 'failed')).toBe('failed');
    const now = new Date('2025-03-10T12:00:00');
    const entry = (id: string, occurredAt: string, status: LoginHistoryEntry['status'] = 'success') => ({ id, occurredAt, status }) as LoginHistoryEntry;
    const groups = groupLoginHistory(
      [entry('a', '2025-03-09T10:00:00'), entry('b', '2025-03-10T09:00:00', 'failed'), entry('c', '2025-03-09T08:00:00')],
      'all',
      now,
    );
    expect(groups.map((group) => [group.key, group.entries.map((e) => e.id)])).toEqual([
      ['yesterday', ['a', 'c']],
      ['today', ['b']],
    ]);
    expect(groupLoginHistory([entry('a', '2025-03-09T10:00:00')], 'failed', now)).toEqual([]);
  });
});
