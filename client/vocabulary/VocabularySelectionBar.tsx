import { useTranslation } from 'react-i18next';
import { Icon, Spinner, typography, useTheme } from '@/design';
import { useVocabularySelectionStore } from '@/stores';

export interface VocabularySelectionBarProps {
  /** The ids of the rows on screen now. */
  allIds: readonly string[];
  onExportPress: () => void;
  onDeletePress: () => void;
  isDeleting: boolean;
}

export function VocabularySelectionBar({ allIds, onExportPress, onDeletePress, isDeleting }: VocabularySelectionBarProps) {
  const theme = useTheme();
  const { t } = useTranslation('vocabulary');
  const selected = useVocabularySelectionStore((state) => state.selectedCardIds);
  const exit = useVocabularySelectionStore((state) => state.exitSelectionMode);
  const selectAll = useVocabularySelectionStore((state) => state.selectAll);
  const deselectAll = useVocabularySelectionStore((state) => state.deselectAll);
  const everyRowSelected = allIds.length > 0 && allIds.every((id) => selected.has(id));
  const text = { fontFamily: theme.fonts.base, fontSize: typography.size.caption, color: theme.colors.ink } as const;
  const link = { ...text, background: 'none', border: 'none', padding: 4, cursor: 'pointer', fontWeight: typography.weight.black, letterSpacing: typography.tracking.wide } as const;
  const action = { flex: 1, height: 40, borderRadius: 12, display: 'flex', alignItems: 'center', justifyContent: 'center', gap: 8, cursor: 'pointer', ...text, fontWeight: typography.weight.black, letterSpacing: typography.tracking.wide } as const;

  return (
    <div data-testid="selection-bar" style={{ display: 'flex', flexDirection: 'column', gap: 10, padding: '8px 0' }}>
      <div style={{ display: 'flex', alignItems: 'center', justifyContent: 'space-between', gap: 8 }}>
        <button type="button" onClick={exit} style={link}>
          {t('selection.done')}
        </button>
        <span data-testid="selection-count" style={{ ...text, fontWeight: typography.weight.bold }}>
          {t(selected.size === 1 ? 'selection.itemSelected' : 'selection.itemsSelected', { count: selected.size })}
        </span>
        <button type="button" onClick={() => (everyRowSelected ? deselectAll() : selectAll(allIds))} style={link}>
          {everyRowSelected ? t('selection.deselectAll') : t('selection.selectAll')}
        </button>
      </div>
      {selected.size > 0 && (
        <div style={{ display: 'flex', gap: 10 }}>
          <button
            type="button"
            disabled={isDeleting}
            onClick={onExportPress}
            style={{ ...action, opacity: isDeleting ? 0.5 : 1, background: 'transparent', border: `0.5px solid ${theme.colors.inkFaint}` }}
          >
            <Icon name="file-export" size={14} />
            {t('selection.export')}
          </button>
          <button
            type="button"
            disabled={isDeleting}
            aria-busy={isDeleting}
            onClick={onDeletePress}
            style={{ ...action, opacity: isDeleting ? 0.7 : 1, background: theme.colors.danger, border: 'none', color: theme.inkOn(theme.colors.danger) }}
          >
            {isDeleting ? (
              <Spinner size={14} color={theme.inkOn(theme.colors.danger)} />
            ) : (
              <>
                <Icon name="trash-can" size={14} color={theme.inkOn(theme.colors.danger)} />
                {t('selection.delete')}
              </>
            )}
          </button>
        </div>
      )}
    </div>
  );
}
