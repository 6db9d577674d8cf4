import type { i18n as I18n } from 'i18next';
import { getExerciseTypeLabel, getExerciseTypeTitle, SUPPORTED_ITEM_TYPES } from '../kit';

/**
 * The type's name in the runner's crumb: its filter name where the board has one, else its title.
 * The types titled only "Practice" would read "PRACTICE · PRACTICE", so they take their short label.
 */
export function crumbTypeName(type: string, i18n: I18n): string {
  const filterKey = `practices:filter.type.${type}`;
  if (i18n.exists(filterKey)) return i18n.t(filterKey);
  const title = getExerciseTypeTitle(type, i18n.t);
  if (title !== i18n.t('practices:type.title.fallback')) return title;
  return SUPPORTED_ITEM_TYPES.has(type) ? getExerciseTypeLabel(type, i18n.t) : type;
}
