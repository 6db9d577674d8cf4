// What a press on the statistics page sets in the collection's filters before opening it.
import { CEFR_LEVELS, type CefrLevel, type VocabularyFilterStoreActions } from '@/stores';
import type { StatsContext } from './statisticsModel';

type Filters = Pick<VocabularyFilterStoreActions, 'reset' | 'setSource' | 'addContextTag' | 'toggleCefrLevel'>;

export function filterBySource(filters: Filters, platform: string): void {
  filters.reset();
  filters.setSource({ platform });
}

/** "Other" stands for several subjects: it filters by every tag it gathers, never by a tag named "other". */
export function filterByContext(filters: Filters, context: StatsContext): void {
  filters.reset();
  for (const tag of context.tags) filters.addContextTag(tag);
}

export function filterByLevel(filters: Filters, level: string): void {
  filters.reset();
  const code = level.toLowerCase();
  if ((CEFR_LEVELS as readonly string[]).includes(code)) filters.toggleCefrLevel(code as CefrLevel);
}
