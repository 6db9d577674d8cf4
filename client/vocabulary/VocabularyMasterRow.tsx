import { memo, useMemo, type CSSProperties } from 'react';
import { Icon, typography, useTheme } from '@/design';
import { stressSpan } from './rows';
import { SwipeActions, useSwipe } from './SwipeRow';
import styles from './VocabularyMasterRow.module.css';

export interface VocabularyMasterRowProps {
  id: string;
  lemma: string;
  meta: string;
  index: number;
  emphasis: string | undefined;
  isSelected: boolean;
  isSelectionModeActive: boolean;
  isChecked: boolean;
  /** Whether the row's buttons are in the Tab order (the list is one stop, its rows move by arrow keys). */
  isTabStop: boolean;
  /** The check's name and the swipe's remove label: translated once by the list, not per row. */
  selectLabel: string;
  removeLabel: string;
  onPress: (id: string) => void;
  onToggleSelect: (id: string) => void;
  onRemove: (id: string) => void;
}

const REMOVE_WIDTH = 108;
/** Every row is this high, so the list never has to measure one. */
export const MASTER_ROW_HEIGHT = 63;

/** Which of a row's buttons has the focus: the list keeps it when the arrow keys move between rows. */
export type MasterRowPart = 'press' | 'check';

/** The theme's colours and type as the rows' style sheet reads them: set once on the list's column. */
export function useMasterRowThemeStyle(): CSSProperties {
  const theme = useTheme();
  return useMemo(
    () =>
      ({
        '--row-background': theme.colors.background,
        '--row-background-selected': theme.colors.backgroundRaised,
        '--row-border': theme.colors.borderFaint,
        '--row-ink': theme.colors.ink,
        '--row-ink-muted': theme.colors.inkMuted,
        '--row-ink-faint': theme.colors.inkFaint,
        '--row-warning': theme.colors.warning,
        '--row-font': theme.fonts.base,
        '--row-meta-size': `${typography.size.micro}px`,
        '--row-meta-tracking': `${typography.tracking.wide}px`,
      }) as CSSProperties,
    [theme],
  );
}

/** One style object per accent colour, shared by every row that has it. */
const accentStyles = new Map<string, CSSProperties>();
function accentStyle(color: string): CSSProperties {
  let style = accentStyles.get(color);
  if (!style) {
    style = { '--accent': color } as CSSProperties;
    accentStyles.set(color, style);
  }
  return style;
}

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
  isTabStop,
  selectLabel,
  removeLabel,
  onPress,
  onToggleSelect,
  onRemove,
}: VocabularyMasterRowProps) {
  const theme = useTheme();
  // The list keeps rows by their place: a row left open shuts when another word takes it.
  const swipe = useSwipe(REMOVE_WIDTH, isSelectionModeActive, id);
  const span = stressSpan(lemma, emphasis);
  const tabIndex = isTabStop ? 0 : -1;
  return (
    <>
      {swipe.revealed && (
        <SwipeActions
          width={REMOVE_WIDTH}
          close={swipe.close}
          actions={[{ key: 'remove', label: removeLabel, icon: 'trash-can', color: theme.colors.danger, onPress: () => onRemove(id) }]}
        />
      )}
      <div
        ref={swipe.ref}
        {...swipe.handlers}
        data-row-id={id}
        aria-current={isSelected ? 'true' : undefined}
        className={isSelected ? `${styles.row} ${styles.selected}` : styles.row}
        style={accentStyle(theme.onGround(theme.accentAt(index).fill))}
      >
        <button
          type="button"
          data-row-part="press"
          tabIndex={tabIndex}
          className={styles.press}
          onClick={() => {
            if (!swipe.isSwipeBusy()) onPress(id);
          }}
        >
          <span data-testid="row-lemma" className={styles.lemma}>
            {span ? (
              <>
                {lemma.slice(0, span.start)}
                <span data-stress className={styles.stress}>
                  {lemma.slice(span.start, span.end)}
                </span>
                {lemma.slice(span.end)}
              </>
            ) : (
              lemma
            )}
          </span>
          <span className={styles.meta}>{meta}</span>
        </button>
        <button
          type="button"
          data-row-part="check"
          data-testid="row-check"
          tabIndex={tabIndex}
          aria-pressed={isSelectionModeActive ? isChecked : undefined}
          aria-label={selectLabel}
          className={styles.check}
          onClick={() => onToggleSelect(id)}
        >
          {isSelectionModeActive ? (
            <Icon name={isChecked ? 'circle-check' : 'circle'} solid={isChecked} size={20} color="currentColor" />
          ) : (
            <Icon name="circle-check" size={18} color="currentColor" />
          )}
        </button>
      </div>
    </>
  );
});
