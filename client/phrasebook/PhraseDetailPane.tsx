import { useCallback, useRef } from 'react';
import { apiClient } from '@/api/core';
import { usePhraseLog, useUserPhrase } from '@/api/phrasebook';
import { anyLoadFailed, LoadFailedState } from '@/components';
import { Spinner, useFocusHandOver, useTheme } from '@/design';
import { PhraseDeck } from './PhraseDeck';
import { PhraseHeader } from './PhraseHeader';
import { usePhraseActions } from './usePhraseActions';

export interface PhraseDetailPaneProps {
  phraseId: string | null;
}

/** The phrase open in the list beside the pane, else the list's first. */
function listedPhrase(): HTMLElement | null {
  return (
    document.querySelector<HTMLElement>('[data-testid="phrase-row"][aria-pressed="true"]') ??
    document.querySelector<HTMLElement>('[data-testid="phrase-row"]')
  );
}

/** The phrase beside the list on the wide layout. */
export function PhraseDetailPane({ phraseId }: PhraseDetailPaneProps) {
  const theme = useTheme();
  const phrase = useUserPhrase(apiClient, phraseId);
  const log = usePhraseLog(apiClient, phraseId);
  const region = useRef<HTMLDivElement>(null);
  // The phrase removed from here: the keyboard goes back to the list. The pane then shows another
  // phrase with the same buttons, so a focus left on Remove would stand on the next phrase's Remove.
  const onRemoved = useCallback(() => {
    const active = document.activeElement;
    if (active === document.body || region.current?.contains(active)) listedPhrase()?.focus();
  }, []);
  const actions = usePhraseActions(phraseId, onRemoved);
  useFocusHandOver(region, listedPhrase);
  let body = null;
  if (phraseId && anyLoadFailed([phrase])) {
    body = <LoadFailedState loads={[phrase]} />;
  } else if (phraseId && !phrase.data) {
    body = (
      <div style={{ display: 'flex', justifyContent: 'center', paddingTop: 40 }}>
        <Spinner color={theme.colors.inkFaint} />
      </div>
    );
  } else if (phraseId && phrase.data) {
    body = (
      <div
        data-testid="phrase-detail-pane"
        data-scrollbar="hidden"
        style={{ flex: 1, minHeight: 0, overflowY: 'auto', scrollbarWidth: 'none', paddingBottom: 32 }}
      >
        <PhraseHeader phrase={phrase.data} wide onShare={() => void actions.share()} onRemove={actions.askRemove} isSharing={actions.isSharing} />
        <div style={{ marginTop: 22 }}>
          <PhraseDeck
            phrase={phrase.data}
            log={log}
            isUpdating={actions.isChoosing}
            onSelectRendering={actions.chooseRendering}
          />
        </div>
      </div>
    );
  }
  return (
    <div ref={region} style={{ flex: 1, minHeight: 0, display: 'flex', flexDirection: 'column' }}>
      {body}
    </div>
  );
}
