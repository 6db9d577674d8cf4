import { useTranslation } from 'react-i18next';
import { FilterSheet, FilterStamp } from '@/design';
import { SearchField } from './SearchField';
import { resultCount, type VocabularyFilterHeaderProps } from './VocabularyFilterHeader';

/** The wide header's filters and search, and the phone's filter sheet. */
export interface VocabularySearchBarProps extends VocabularyFilterHeaderProps {
  sheetOpen: boolean;
  onSheetOpenChange: (open: boolean) => void;
  bottomInset: number;
}

/** The phone's search field over the filter stamp; the stamp opens the filter sheet. */
export function VocabularySearchBar({ groups, onReset, search, onSearchChange, rowCount, totalWords, sheetOpen, onSheetOpenChange, bottomInset }: VocabularySearchBarProps) {
  const { t, i18n } = useTranslation('vocabulary');
  return (
    <div data-testid="search-bar" style={{ paddingTop: 12 }}>
      <SearchField value={search} onChange={onSearchChange} height={38} radius={12} />
      <FilterStamp
        groups={groups}
        onPress={() => onSheetOpenChange(true)}
        onReset={onReset}
        resetLabel={t('filter.reset')}
        closeSearchLabel={t('close', { ns: 'common' })}
        emptyLabel={t('filter.stampAll')}
        resultLabel={totalWords === undefined || rowCount === undefined ? undefined : resultCount(rowCount, totalWords, i18n.language)}
        showRule
        style={{ marginLeft: -16, marginRight: -16 }}
      />
      <FilterSheet
        visible={sheetOpen}
        onClose={() => onSheetOpenChange(false)}
        groups={groups}
        onReset={onReset}
        title={t('filter.sheetTitle')}
        resetLabel={t('filter.reset')}
        doneLabel={t('filter.done')}
        bottomInset={bottomInset}
      />
    </div>
  );
}
