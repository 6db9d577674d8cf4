import { AnimatePresence, motion } from 'motion/react';
import { memo, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useCardPress } from '@/components';
import { Icon, typography, useTheme } from '@/design';
import { useSpeak } from '@/services/speech';
import { cutWord, metaLine, type VocabularyRow } from './rows';
import { StressedWord } from './StressedWord';
import { SwipeRow } from './SwipeRow';

export const LONG_PRESS_MS = 220;
const SWIPE_WIDTH = 216;

export interface VocabularyCardProps {
  row: VocabularyRow;
  index: number;
  isSelectionModeActive: boolean;
  isChecked: boolean;
  /** Long press selects (wide layout or desktop host) instead of expanding. */
  longPressSelects: boolean;
  onOpen: (row: VocabularyRow) => void;
  onSelect: (id: string) => void;
  onRemove: (row: VocabularyRow) => void;
  onShare: (row: VocabularyRow) => void;
}

function usageLabel(row: VocabularyRow, t: (key: string) => string): string | null {
  const labels = [row.formal ? t('card.usage.formal') : null, row.informal ? t('card.usage.informal') : null].filter(Boolean);
  return labels.length > 0 ? labels.join(' \u2022 ') : null;
}

/** The phone's word card: swipe for actions, long press to expand, press to open. */
export const VocabularyCard = memo(function VocabularyCard({
  row,
  index,
  isSelectionModeActive,
  isChecked,
  longPressSelects,
  onOpen,
  onSelect,
  onRemove,
  onShare,
}: VocabularyCardProps) {
  const theme = useTheme();
  const { t } = useTranslation('vocabulary');
  const press = useCardPress();
  const { speak, isSpeaking, isSupported: canSpeak } = useSpeak(row.language ?? 'en');
  const [expanded, setExpanded] = useState(false);
  const longPressTimer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const longPressed = useRef(false);
  const colour = theme.onGround(theme.accentAt(index).fill);
  const shown = cutWord(row.word);
  const usage = usageLabel(row, t);

  const startPress = () => {
    press.onPressIn();
    longPressed.current = false;
    longPressTimer.current = setTimeout(() => {
      longPressed.current = true;
      if (longPressSelects) onSelect(row.id);
      else setExpanded((value) => !value);
    }, LONG_PRESS_MS);
  };
  const endPress = () => {
    press.onPressOut();
    if (longPressTimer.current) clearTimeout(longPressTimer.current);
    longPressTimer.current = null;
  };

  return (
    <SwipeRow
      width={SWIPE_WIDTH}
      closeSignal={isSelectionModeActive}
      actions={[
        { key: 'remove', label: t('card.swipe.remove'), icon: 'trash-can', color: theme.colors.danger, onPress: () => onRemove(row) },
        isSelectionModeActive && isChecked
          ? { key: 'select', label: t('card.swipe.selected'), icon: 'square-check', color: theme.colors.ink, onPress: () => onSelect(row.id) }
          : { key: 'select', label: t('card.swipe.select'), icon: 'square', color: theme.colors.ink, onPress: () => onSelect(row.id) },
        { key: 'share', label: t('card.swipe.share'), icon: 'share-nodes', color: theme.accentAt(0).fill, onPress: () => onShare(row) },
      ]}
    >
      {({ isSwipeBusy, openActions }) => (
        <div
          role="button"
          tabIndex={0}
          data-row-id={row.id}
          aria-pressed={isSelectionModeActive ? isChecked : undefined}
          // The keyboard's swipe: Delete removes, the menu key (or Shift+F10) brings out remove, select and share.
          aria-keyshortcuts="Delete Shift+F10"
          onKeyDown={(event) => {
            if (event.target !== event.currentTarget || event.altKey || event.ctrlKey || event.metaKey) return;
            if ((event.key === 'Enter' || event.key === ' ') && !event.shiftKey) {
              event.preventDefault();
              event.currentTarget.click();
            } else if (event.key === 'Delete') {
              event.preventDefault();
              onRemove(row);
            } else if (event.key === 'ContextMenu' || (event.key === 'F10' && event.shiftKey)) {
              event.preventDefault();
              openActions();
            }
          }}
          onPointerDown={startPress}
          onPointerUp={endPress}
          onPointerLeave={endPress}
          onClick={() => {
            if (longPressed.current) {
              longPressed.current = false;
              return;
            }
            if (isSwipeBusy()) return;
            if (isSelectionModeActive) onSelect(row.id);
            else onOpen(row);
          }}
          style={{
            position: 'relative',
            margin: '6px 0',
            padding: '12px 12px 12px 16px',
            borderRadius: 14,
            cursor: 'pointer',
            fontFamily: theme.fonts.base,
            color: theme.colors.ink,
            ...theme.cardSurface(3, press.isPressed),
            ...(isChecked ? { borderColor: theme.colors.warning, borderWidth: 1.5 } : {}),
          }}
        >
          <span aria-hidden style={{ position: 'absolute', left: 0, top: 10, bottom: 10, width: 2, backgroundColor: colour, opacity: 0.5 }} />
          <div style={{ display: 'flex', alignItems: 'center', gap: 8 }}>
            <span data-testid="row-lemma" style={{ flex: 1, minWidth: 0, fontSize: typography.size.title, fontWeight: typography.weight.bold, whiteSpace: 'nowrap', overflow: 'hidden' }}>
              <StressedWord word={shown} stress={row.emphasisSyllable} color={colour} opacity={0.75} />
            </span>
            {canSpeak && (
              <button
                type="button"
                aria-label={row.word}
                onPointerDown={(event) => event.stopPropagation()}
                onClick={(event) => {
                  event.stopPropagation();
                  speak(row.word);
                }}
                style={{ background: 'none', border: 'none', padding: 4, cursor: 'pointer', display: 'flex' }}
              >
                <Icon name={isSpeaking ? 'volume-high' : 'volume-low'} size={18} color={theme.colors.inkMuted} />
              </button>
            )}
          </div>
          <AnimatePresence initial={false}>
            {expanded ? (
              <motion.div
                key="panel"
                initial={{ height: 0, opacity: 0, marginTop: 0 }}
                animate={{ height: 'auto', opacity: 1, marginTop: 12 }}
                exit={{ height: 0, opacity: 0, marginTop: 0 }}
                transition={{ duration: 0.2 }}
                style={{ overflow: 'hidden', fontSize: typography.size.label, lineHeight: '20px' }}
              >
                <div>{row.definition}</div>
                <div style={{ marginTop: 8, fontStyle: 'italic', color: theme.colors.inkMuted }}>
                  {row.example
                    ? `\u201c${row.example}\u201d`
                    : t('card.exampleFallback', { word: row.word, contextTag: row.context.toLowerCase() })}
                </div>
                <div style={{ marginTop: 8, fontSize: typography.size.micro, fontWeight: typography.weight.bold, letterSpacing: typography.tracking.wide, color: theme.colors.inkMuted }}>
                  {[row.pos, row.cefrLevel, row.context.toUpperCase(), usage].filter((part) => part).join(' \u2022 ')}
                </div>
              </motion.div>
            ) : (
              <div key="meta" style={{ marginTop: 4, fontSize: typography.size.micro, fontWeight: typography.weight.bold, letterSpacing: typography.tracking.wide, color: theme.colors.inkMuted }}>
                {metaLine(row, t('card.posFallback'))}
              </div>
            )}
          </AnimatePresence>
        </div>
      )}
    </SwipeRow>
  );
});
