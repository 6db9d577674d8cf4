import { memo, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { formatNumber } from '@/i18n';
import {
  activeFilterTokens,
  FilterPopover,
  Icon,
  measureFilterAnchor,
  typography,
  useFocusHandOver,
  useTheme,
  type FilterAnchor,
  type FilterGroup,
  type Theme,
} from '@/design';
import { SearchField } from './SearchField';

export interface VocabularyFilterHeaderProps {
  groups: readonly FilterGroup[];
  onReset: () => void;
  search: string;
  onSearchChange: (text: string) => void;
  /** None while the list has not loaded. */
  rowCount: number | undefined;
  totalWords: number | undefined;
}

/** "12 / 340": the words shown of all the learner's words, in the interface language's digits. */
export function resultCount(rowCount: number, totalWords: number | undefined, language: string): string {
  const shown = formatNumber(rowCount, language);
  return totalWords === undefined ? shown : `${shown} / ${formatNumber(totalWords, language)}`;
}

/** The wide layout's title line, search field, one button per filter group and the active chips. */
export function VocabularyFilterHeader({ groups, onReset, search, onSearchChange, rowCount, totalWords }: VocabularyFilterHeaderProps) {
  const theme = useTheme();
  const { t, i18n } = useTranslation('vocabulary');
  const count = rowCount === undefined ? null : resultCount(rowCount, totalWords, i18n.language);
  // A chip cleared hands the keyboard to the next chip, else to the filter buttons.
  const header = useRef<HTMLDivElement>(null);
  useFocusHandOver(header);

  return (
    <div ref={header} data-testid="filter-header" style={{ display: 'flex', flexDirection: 'column', gap: 12, paddingTop: 12, paddingBottom: 8 }}>
      <div style={{ display: 'flex', alignItems: 'center', gap: 10 }}>
        <span data-testid="word-bank-title" style={{ ...captionStyle(theme), fontWeight: typography.weight.black, letterSpacing: typography.tracking.wider, whiteSpace: 'nowrap', ...theme.emboss() }}>
          {count === null ? t('filter.tabletTitle').toLocaleUpperCase(i18n.language) : `${t('filter.tabletTitle').toLocaleUpperCase(i18n.language)} · ${count}`}
        </span>
        <span aria-hidden style={{ flex: 1, height: 0.5, backgroundColor: theme.colors.inkFaint }} />
      </div>
      <SearchField value={search} onChange={onSearchChange} height={40} radius={14} />
      <FilterButtons groups={groups} onReset={onReset} />
    </div>
  );
}

function captionStyle(theme: Theme) {
  return { fontFamily: theme.fonts.base, fontSize: typography.size.caption, color: theme.colors.ink } as const;
}

/**
 * One button per filter group, the active filters' chips and the group's popover. Typing in the
 * search leaves them as they are: they render again only when the filters change.
 */
const FilterButtons = memo(function FilterButtons({ groups, onReset }: { groups: readonly FilterGroup[]; onReset: () => void }) {
  const theme = useTheme();
  const { t, i18n } = useTranslation('vocabulary');
  const [popover, setPopover] = useState<{ groupId: string; anchor: FilterAnchor } | null>(null);
  const chosen = groups.filter((group) => group.id === popover?.groupId);
  const active = activeFilterTokens(groups);
  const caption = captionStyle(theme);

  return (
    <>
      <div style={{ display: 'flex', flexWrap: 'wrap', gap: 8 }}>
        {groups.map((group) => (
          <button
            key={group.id}
            type="button"
            data-filter-button={group.id}
            aria-expanded={popover?.groupId === group.id}
            onClick={(event) => {
              const target = event.currentTarget;
              measureFilterAnchor(target, (anchor) => setPopover({ groupId: group.id, anchor }));
            }}
            style={{
              ...caption,
              display: 'inline-flex',
              alignItems: 'center',
              gap: 6,
              padding: '6px 10px',
              borderRadius: 10,
              cursor: 'pointer',
              background: 'transparent',
              border: `0.5px solid ${theme.colors.inkFaint}`,
              fontWeight: typography.weight.black,
              letterSpacing: typography.tracking.wide,
            }}
          >
            {(group.label ?? '').toLocaleUpperCase(i18n.language)}
            <Icon name="chevron-down" size={12} color={theme.colors.inkMuted} />
          </button>
        ))}
      </div>
      {active.length > 0 && (
        <div data-testid="active-filters" style={{ display: 'flex', flexWrap: 'wrap', gap: 8 }}>
          {active.map((token) => (
            <button
              key={token.id}
              type="button"
              data-filter-pill={token.id}
              onClick={token.onPress}
              style={{
                ...caption,
                display: 'inline-flex',
                alignItems: 'center',
                gap: 6,
                padding: '5px 10px',
                borderRadius: 999,
                cursor: 'pointer',
                backgroundColor: theme.colors.ink,
                color: theme.inkOn(theme.colors.ink),
                border: 'none',
                fontWeight: typography.weight.black,
                letterSpacing: typography.tracking.wide,
              }}
            >
              {token.label}
              <Icon name="xmark" size={11} color={theme.inkOn(theme.colors.ink)} />
            </button>
          ))}
        </div>
      )}
      <FilterPopover
        visible={popover !== null}
        onClose={() => setPopover(null)}
        groups={chosen}
        onReset={onReset}
        resetLabel={t('filter.reset')}
        doneLabel={t('filter.done')}
        label={t('filter.sheetTitle')}
        anchor={popover?.anchor ?? null}
      />
    </>
  );
});
