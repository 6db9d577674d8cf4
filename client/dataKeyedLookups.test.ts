// Values from data used to look things up: a type, a language or a platform named like one of
// an object's built-in members ("constructor", "toString", "__proto__") is a plain unknown value.
import { beforeAll, describe, expect, it } from 'vitest';
import { resolveOnboardingOptionLabel } from '@/api/account';
import type { ExerciseItem } from '@/api/practice';
import { resolveVocabularyContextLabel } from '@/api/vocabulary';
import { createTheme } from '@/design';
import { i18n, init } from '@/i18n';
import { getExerciseTypeAccent, getExerciseTypeLabel, getExerciseTypeTitle } from './practice/kit';
import { crumbTypeName } from './practice/runner/crumb';
import { exerciseEntryFor } from './practice/runner/exerciseTable';
import { languageFlag } from './profile/languages/LearningProfileGrid';
import { notificationCategory } from './profile/notifications/notificationRows';
import { speechLocaleOf } from './services';

const theme = createTheme('default', 'light');
const BUILT_IN_NAMES = ['constructor', 'toString', '__proto__', 'hasOwnProperty', 'valueOf'];

beforeAll(async () => {
  await init();
  await i18n.changeLanguage('en');
});

describe.each(BUILT_IN_NAMES)('"%s" from data', (name) => {
  const t = i18n.t.bind(i18n);
  const item: ExerciseItem = { id: 'i1', position: 0, type: name };

  it('is an exercise type the runner passes over, with a plain name and the muted accent', () => {
    expect(exerciseEntryFor(item)).toBeNull();
    expect(crumbTypeName(name, i18n)).toBe(name);
    expect(getExerciseTypeTitle(name, t)).toBe(t('practices:type.title.fallback'));
    expect(getExerciseTypeLabel(name, t)).toBe(t('practices:type.label.mixed'));
    expect(getExerciseTypeAccent(name, theme)).toEqual({ fill: theme.colors.inkMuted, ink: theme.colors.background });
  });

  it('is a language without a flag, a speech locale of its own, and labels that fall back', () => {
    expect(languageFlag(name)).toBe('');
    expect(speechLocaleOf(name)).toBe(name);
    expect(resolveVocabularyContextLabel(new Map([['travel', { code: 'travel', labels: { en: 'Travel' } }]]), 'travel', name)).toBe('Travel');
    expect(resolveOnboardingOptionLabel({ code: 'b1', labels: { en: 'Intermediate' } }, name)).toBe('Intermediate');
  });

  it('is a notification type shown as a system one', () => {
    expect(notificationCategory(name)).toBe('system');
  });
});
