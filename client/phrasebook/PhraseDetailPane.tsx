import { apiClient } from '@/api/core';
import { usePhraseLog, useUpdatePhraseSelectionMutation, useUserPhrase } from '@/api/phrasebook';
import { Spinner, useTheme } from '@/design';
import { PhraseDeck } from './PhraseDeck';
import { PhraseHeader } from './PhraseHeader';
import { usePhraseActions } from './usePhraseActions';

export interface PhraseDetailPaneProps {
  phraseId: string | null;
}

/** The phrase beside the list on the wide layout. */
export function PhraseDetailPane({ phraseId }: PhraseDetailPaneProps) {
  const theme = useTheme();
  const phrase = useUserPhrase(apiClient, phraseId);
  const log = usePhraseLog(apiClient, phraseId);
  const selection = useUpdatePhraseSelectionMutation(apiClient);
  const actions = usePhraseActions(phraseId);
  if (!phraseId) return null;
  if (!phrase.data) {
    return (
      <div style={{ display: 'flex', justifyContent: 'center', paddingTop: 40 }}>
        <Spinner color={theme.colors.inkFaint} />
      </div>
    );
  }
  return (
    <div
      data-testid="phrase-detail-pane"
      data-scrollbar="hidden"
      style={{ flex: 1, minHeight: 0, overflowY: 'auto', scrollbarWidth: 'none', paddingBottom: 32 }}
    >
      <PhraseHeader phrase={phrase.data} wide onShare={() => void actions.share()} onRemove={actions.askRemove} isSharing={actions.isSharing} />
      <div style={{ marginTop: 22 }}>
        <PhraseDeck
          phrase={phrase.data}
          log={log.data}
          isUpdating={selection.isPending}
          onSelectRendering={(selectedIndex) => selection.mutate({ id: phrase.data.id, selectedIndex })}
        />
      </div>
    </div>
  );
}
