import { memo } from 'react';
import { useTranslation } from 'react-i18next';
import { Icon, typography, useTheme } from '@/design';
import { StressedWord } from './StressedWord';
import { SwipeRow } from './SwipeRow';

export interface VocabularyMasterRowProps {
  id: string;
  lemma: string;
  meta: string;
  index: number;
  emphasis: string | undefined;
  isSelected: boolean;
  isSelectionModeActive: boolean;
  isChecked: boolean;
  onPress: (id: string) => void;
  onToggleSelect: (id: string) => void;
  onRemove: (id: string) => void;
}

const REMOVE_WIDTH = 108;
/** Every row is this high, so the list never has to measure one. */
export const MASTER_ROW_HEIGHT = 63;

/** A row of the wide layout's word list: the lemma with its stress, the meta line and a check. */
export const VocabularyMasterRow = memo(function VocabularyMasterRow({
  id,
  lemma,
  meta,
  index,
  emphasis,
  isSelected,
  isSelectionModeActive,
  isChecked,
  onPress,
  onToggleSelect,
  onRemove,
}: VocabularyMasterRowProps) {
  const theme = useTheme();
  const { t } = useTranslation('vocabulary');
  const accent = theme.onGround(theme.accentAt(index).fill);
  return (
    <SwipeRow
      width={REMOVE_WIDTH}
      closeSignal={isSelectionModeActive}
      actions={[{ key: 'remove', label: t('card.swipe.remove'), icon: 'trash-can', color: theme.colors.danger, onPress: () => onRemove(id) }]}
    >
      {(isSwipeBusy) => (
        <div
          role="button"
          tabIndex={0}
          data-row-id={id}
          aria-current={isSelected ? 'true' : undefined}
          onClick={() => {
            if (!isSwipeBusy()) onPress(id);
          }}
          onKeyDown={(event) => {
            if (event.key === 'Enter') onPress(id);
          }}
          style={{
            display: 'flex',
            alignItems: 'center',
            gap: 12,
            height: MASTER_ROW_HEIGHT,
            boxSizing: 'border-box',
            padding: '0 12px 0 14px',
            cursor: 'pointer',
            position: 'relative',
            borderBottom: `0.5px solid ${theme.colors.borderFaint}`,
            backgroundColor: isSelected ? theme.colors.backgroundRaised : theme.colors.background,
            fontFamily: theme.fonts.base,
          }}
        >
          <span aria-hidden style={{ position: 'absolute', left: 0, top: 8, bottom: 8, width: 2, backgroundColor: accent }} />
          <span style={{ flex: 1, minWidth: 0, display: 'flex', flexDirection: 'column', gap: 3 }}>
            <span
              data-testid="row-lemma"
              style={{
                fontSize: 18,
                fontWeight: isSelected ? typography.weight.bold : typography.weight.regular,
                color: theme.colors.ink,
                whiteSpace: 'nowrap',
                overflow: 'hidden',
                textOverflow: 'ellipsis',
              }}
            >
              <StressedWord word={lemma} stress={emphasis} color={accent} />
            </span>
            <span style={{ fontSize: typography.size.micro, fontWeight: typography.weight.bold, letterSpacing: typography.tracking.wide, color: theme.colors.inkMuted, whiteSpace: 'nowrap', overflow: 'hidden', textOverflow: 'ellipsis' }}>
              {meta}
            </span>
          </span>
          <button
            type="button"
            aria-pressed={isSelectionModeActive ? isChecked : undefined}
            aria-label={t('card.swipe.select')}
            data-testid="row-check"
            onClick={(event) => {
              event.stopPropagation();
              onToggleSelect(id);
            }}
            style={{ background: 'none', border: 'none', padding: 4, cursor: 'pointer', display: 'flex' }}
          >
            {isSelectionModeActive ? (
              <Icon name={isChecked ? 'circle-check' : 'circle'} solid={isChecked} size={20} color={isChecked ? theme.colors.warning : theme.colors.inkMuted} />
            ) : (
              <Icon name="circle-check" size={18} color={theme.colors.inkFaint} />
            )}
          </button>
        </div>
      )}
    </SwipeRow>
  );
});
