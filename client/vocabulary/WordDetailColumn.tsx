import { memo } from 'react';
import { useValueAfterPaint } from '@/hooks/useValueAfterPaint';
import { WordDetailPanel, type WordDetailPanelProps } from './detail/WordDetailPanel';

export interface WordDetailColumnProps extends Omit<WordDetailPanelProps, 'vocabularyId'> {
  /** The word to show, or none: the column is then left out. */
  vocabularyId: string | null;
}

// Rendered again only when the word it shows changes, not with the column around it.
const MemoWordDetailPanel = memo(WordDetailPanel);

/**
 * The detail panel's column beside the word list. A search that moves the panel to another word
 * paints the filtered list first; the panel follows after that frame, in a render of this column alone.
 */
export const WordDetailColumn = memo(function WordDetailColumn({ vocabularyId, registerTourTarget, measureTourTarget }: WordDetailColumnProps) {
  const shown = useValueAfterPaint(vocabularyId);
  if (!shown) return null;
  return (
    <div style={{ flex: 1, minWidth: 0, paddingTop: 6, minHeight: 0 }}>
      <MemoWordDetailPanel vocabularyId={shown} registerTourTarget={registerTourTarget} measureTourTarget={measureTourTarget} />
    </div>
  );
});
