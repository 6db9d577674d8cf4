import { useState, type CSSProperties, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { apiClient } from '@/api/core';
import {
  useDeleteDialogueMutation,
  useDialogueList,
  useDialogueThemes,
  useRequestDialogueMutation,
  useRetryDialogueMutation,
  type Dialogue,
} from '@/api/dialogues';
import { EmptyState, Spinner, typography, useTheme } from '@/design';
import { anyLoadFailed, LoadFailedState, RefreshFailedNotice } from '@/components';
import { confirmAction } from '@/services';
import { DialogueRow } from './DialogueRow';
import { DialogueThemePicker } from './DialogueThemePicker';
import { requestFailureMessage } from './requestMessage';

export interface DialoguesSegmentProps {
  ListHeaderComponent?: ReactNode;
  contentContainerStyle?: CSSProperties;
  onOpen: (dialogue: Dialogue) => void;
}

/** The theme of the dialogue being written, whose tile cannot be pressed meanwhile. */
export function busyContextOf(dialogues: readonly Dialogue[] | undefined): string | null {
  return dialogues?.find((dialogue) => dialogue.status === 'pending')?.context ?? null;
}

export function DialoguesSegment({ ListHeaderComponent, contentContainerStyle, onOpen }: DialoguesSegmentProps) {
  const { t, i18n } = useTranslation('dialogues');
  const theme = useTheme();
  const themes = useDialogueThemes(apiClient);
  const list = useDialogueList(apiClient);
  const request = useRequestDialogueMutation(apiClient);
  const retry = useRetryDialogueMutation(apiClient);
  const remove = useDeleteDialogueMutation(apiClient);
  const [message, setMessage] = useState<string | null>(null);

  const pick = (context: string) => {
    setMessage(null);
    request.mutate(context, { onError: (error) => setMessage(requestFailureMessage(error, context, t)) });
  };
  const askRemove = (dialogue: Dialogue) =>
    confirmAction({
      title: t('list.removeTitle'),
      message: t('list.removeBody'),
      confirmLabel: t('list.remove'),
      cancelLabel: t('list.removeCancel'),
      onConfirm: () => remove.mutate(dialogue.id),
    });

  const dialogues = list.data ?? [];
  // Without the list or the themes, the segment cannot tell an empty shelf from a failed load:
  // it says so instead of inviting the learner to start over.
  const loads = [list, themes];
  const failed = anyLoadFailed(loads);
  const upper = (text: string) => text.toLocaleUpperCase(i18n.language);
  return (
    <div
      data-testid="dialogues-segment"
      data-scrollbar="hidden"
      style={{ flex: 1, minHeight: 0, overflowY: 'auto', scrollbarWidth: 'none' }}
    >
      <div style={{ display: 'flex', flexDirection: 'column', gap: 10, fontFamily: theme.fonts.base, ...contentContainerStyle }}>
        <div style={{ display: 'flex', flexDirection: 'column', gap: 14, marginBottom: 4 }}>
          {ListHeaderComponent}
          <RefreshFailedNotice loads={loads} />
          <section style={{ display: 'flex', flexDirection: 'column', gap: 12 }}>
            <div style={{ display: 'flex', alignItems: 'baseline', justifyContent: 'space-between', gap: 12 }}>
              <span role="heading" aria-level={2} style={{ fontSize: typography.size.micro + 1, fontWeight: 900, letterSpacing: 3, color: theme.colors.inkMuted }}>
                {upper(t('themes.heading'))}
              </span>
              <span style={{ fontSize: typography.size.micro, fontWeight: 900, letterSpacing: 1.5, color: theme.colors.inkFaint, whiteSpace: 'nowrap' }}>
                {upper(t('themes.hint'))}
              </span>
            </div>
            {failed ? (
              <LoadFailedState loads={loads} />
            ) : themes.isPending ? (
              <Spinner color={theme.colors.inkFaint} />
            ) : (
              <DialogueThemePicker themes={themes.data ?? []} busyContext={busyContextOf(list.data)} onPick={pick} />
            )}
            {message ? (
              <p role="alert" style={{ margin: 0, color: theme.colors.warning, fontSize: typography.size.label, lineHeight: 1.45 }}>
                {message}
              </p>
            ) : null}
          </section>
          {dialogues.length > 0 ? (
            <span role="heading" aria-level={2} style={{ fontSize: typography.size.micro + 1, fontWeight: 900, letterSpacing: 3, color: theme.colors.inkMuted }}>
              {upper(t('list.heading'))}
            </span>
          ) : null}
        </div>
        {dialogues.map((dialogue) => (
          <DialogueRow
            key={dialogue.id}
            dialogue={dialogue}
            onOpen={() => onOpen(dialogue)}
            onRetry={() => retry.mutate(dialogue.id)}
            onRemove={() => askRemove(dialogue)}
          />
        ))}
        {!failed && !list.isPending && dialogues.length === 0 ? (
          <div style={{ paddingTop: 24 }}>
            <EmptyState icon="comments" message={t('list.emptyHint')} />
          </div>
        ) : null}
      </div>
    </div>
  );
}
