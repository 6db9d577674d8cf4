// The vocabulary tab's filter groups, built from the filter store and the word-bank statistics.
import type { FilterGroup, FilterToken } from '@/design';
import type { VocabularyStats } from '@/api/vocabulary';
import { upperCaseIn } from '@/services/localeTag';
import { describeCaptureSource, sourcePlatformName } from '@/services/sources';
import { CEFR_LEVELS, DATE_RANGE_KEYS, type CefrLevel, type DateRangeKey, type VocabularyFilters } from '@/stores';

export const VISIBLE_CONTEXTS = 12;

export interface FilterActions {
  toggleCefrLevel: (level: CefrLevel) => void;
  addContextTag: (tag: string) => void;
  removeContextTag: (tag: string) => void;
  setDateRange: (key: DateRangeKey | null) => void;
  setSource: (source: null) => void;
  setMemory: (memory: null) => void;
}

export interface FilterGroupInputs {
  filters: VocabularyFilters;
  actions: FilterActions;
  stats: Pick<VocabularyStats, 'cefrDistribution' | 'contextDistribution'> | undefined;
  /** The context's label in the learner's target language. */
  contextLabel: (tag: string) => string;
  showAllContexts: boolean;
  onShowAllContexts: () => void;
  translate: (key: string) => string;
  interfaceLanguage: string;
  onPressIn?: () => void;
}

const normaliseTag = (tag: string) => tag.trim().toLowerCase();


function contextTokens(input: FilterGroupInputs): FilterToken[] {
  const { filters, actions, stats, contextLabel, showAllContexts, onPressIn, interfaceLanguage } = input;
  // Array.prototype.sort is stable: equal counts keep the service's order.
  const sorted = [...(stats?.contextDistribution ?? [])].sort((a, b) => b.count - a.count);
  const tokens = sorted.map(({ context, count }, index) => {
    const code = normaliseTag(context);
    const isActive = filters.contextTags.includes(code);
    const token: FilterToken = {
      id: `context-${code}`,
      label: upperCaseIn(contextLabel(context), interfaceLanguage),
      count,
      isActive,
      onPressIn,
      onPress: () => (isActive ? actions.removeContextTag(code) : actions.addContextTag(code)),
    };
    return { token, shown: showAllContexts || index < VISIBLE_CONTEXTS || isActive };
  });
  const shown = tokens.filter((entry) => entry.shown).map((entry) => entry.token);
  const hidden = tokens.length - shown.length;
  if (hidden > 0) {
    shown.push({ id: 'context-overflow', label: `+${hidden}`, isActive: false, onPressIn, onPress: input.onShowAllContexts });
  }
  return shown;
}

export function buildFilterGroups(input: FilterGroupInputs): FilterGroup[] {
  const { filters, actions, stats, translate, interfaceLanguage, onPressIn } = input;
  const groups: FilterGroup[] = [];
  if (filters.memory) {
    groups.push({
      id: 'memory',
      label: translate('filter.groupMemory'),
      tokens: [
        { id: 'memory-active', label: upperCaseIn(filters.memory.label, interfaceLanguage), isActive: true, onPressIn, onPress: () => actions.setMemory(null) },
      ],
    });
  }
  if (filters.source) {
    const label =
      describeCaptureSource({ sourcePlatform: filters.source.platform, sourceTitle: filters.source.title }) ??
      sourcePlatformName(filters.source.platform, translate('statistics:contexts.other'), interfaceLanguage);
    groups.push({
      id: 'source',
      label: translate('filter.groupSource'),
      tokens: [{ id: 'source-active', label: upperCaseIn(label, interfaceLanguage), isActive: true, onPressIn, onPress: () => actions.setSource(null) }],
    });
  }
  groups.push({
    id: 'cefr',
    label: translate('filter.groupCefr'),
    tokens: CEFR_LEVELS.map((level) => {
      const count = stats?.cefrDistribution.find((entry) => entry.level.toLowerCase() === level)?.count;
      return {
        id: `cefr-${level}`,
        label: level.toUpperCase(),
        ...(count === undefined ? {} : { count }),
        isActive: filters.cefrLevels.includes(level),
        onPressIn,
        onPress: () => actions.toggleCefrLevel(level),
      };
    }),
  });
  if ((stats?.contextDistribution.length ?? 0) > 0) {
    groups.push({ id: 'context', label: translate('filter.groupContext'), tokens: contextTokens(input) });
  }
  groups.push({
    id: 'captured',
    label: translate('filter.groupDate'),
    tokens: DATE_RANGE_KEYS.map((key) => ({
      id: `captured-${key}`,
      label: upperCaseIn(translate(`filter.date.${key}`), interfaceLanguage),
      isActive: filters.dateRange === key,
      onPressIn,
      onPress: () => actions.setDateRange(key),
    })),
  });
  return groups;
}
