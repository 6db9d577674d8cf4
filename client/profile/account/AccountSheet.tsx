import { useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useAuthStore } from '@/api/auth';
import { useDeleteAccountMutation } from '@/api/account';
import { IntentKeys, isOutcomeUnknown } from '@/api/core';
import { makeQueueEntryId } from '@/api/queues';
import { EngravedLine, EngravedWell, Icon, SectionTitle, Spinner, typography, useTheme } from '@/design';
import { confirmAction, notifyAction } from '@/services';
import { PressableCard } from '../PressableCard';
import { HelpGuideToggle } from './HelpGuideToggle';
import { signOutDeletedAccount } from './accountDeletion';
import { askSignOut } from './signOutQuestion';
import { useSignOutWait } from './signOutWait';

export function AccountSheet() {
  const { t, i18n } = useTranslation('profile');
  const theme = useTheme();
  const deletion = useDeleteAccountMutation();
  const signOutSending = useSignOutWait();
  // The confirmed deletion keeps its key until the service has told what became of it.
  const [keys] = useState(() => new IntentKeys(makeQueueEntryId));
  const answerLost = useRef(false);

  const runDelete = () => {
    if (deletion.isPending) return;
    const learner = useAuthStore.getState().user?.id;
    deletion.mutateAsync({ idempotencyKey: keys.keyFor('account'), sentBefore: answerLost.current }).then(
      () => {
        answerLost.current = false;
        keys.settle('account');
        void signOutDeletedAccount(learner);
      },
      (error: unknown) => {
        keys.settleUnlessUnknown('account', error);
        answerLost.current = isOutcomeUnknown(error);
        // "Nothing was deleted" only when the service said so; an answer that never came may hide a deletion.
        if (answerLost.current) {
          confirmAction({
            title: t('accountCard.alerts.deleteUnconfirmed.title'),
            message: t('accountCard.alerts.deleteUnconfirmed.message'),
            cancelLabel: t('accountCard.alerts.deleteUnconfirmed.cancel'),
            confirmLabel: t('accountCard.alerts.deleteUnconfirmed.retry'),
            onConfirm: runDelete,
          });
          return;
        }
        notifyAction({
          title: t('accountCard.alerts.deleteFailed.title'),
          message: t('accountCard.alerts.deleteFailed.message'),
        });
      },
    );
  };

  const askDelete = () =>
    confirmAction({
      title: t('accountCard.alerts.delete.title'),
      message: t('accountCard.alerts.delete.message'),
      cancelLabel: t('accountCard.alerts.delete.cancel'),
      confirmLabel: t('accountCard.alerts.delete.confirm'),
      onConfirm: runDelete,
    });

  const actions = [
    { key: 'signOut', icon: 'arrow-right-from-bracket', onPress: () => void askSignOut(), danger: false },
    { key: 'delete', icon: 'trash-can', onPress: askDelete, danger: true },
  ] as const;

  return (
    <div data-testid="account-sheet" style={{ padding: '8px 16px 40px' }}>
      <SectionTitle sheetTitle title={t('accountCard.sectionTitle')} locale={i18n.language} />
      <HelpGuideToggle />
      <div style={{ margin: '12px 0 16px' }}>
        <EngravedLine width={220} height={8} strokeWidth={1} dashArray="3 4" />
      </div>
      <div style={{ display: 'flex', flexDirection: 'column', gap: 12 }}>
        {actions.map(({ key, icon, onPress, danger }) => {
          const ink = danger ? theme.inkOn(theme.colors.danger) : theme.colors.ink;
          const sending = key === 'signOut' && signOutSending !== null;
          return (
            <PressableCard
              key={key}
              testId={`account-action-${key}`}
              busy={sending}
              onPress={onPress}
              style={{
                borderRadius: 16,
                padding: 12,
                ...(danger
                  ? { backgroundColor: theme.colors.danger, ...theme.cardShadow(theme.colors.danger, 4, 0.5) }
                  : { backgroundColor: theme.colors.backgroundSunken, ...theme.cardShadow(theme.colors.shadow, 4, 0.5) }),
              }}
            >
              <div style={{ display: 'flex', alignItems: 'center', gap: 12, fontFamily: theme.fonts.base, color: ink }}>
                <EngravedWell size={40}>
                  <Icon name={icon} size={18} color={ink} />
                </EngravedWell>
                <div style={{ flex: 1, textAlign: 'left' }}>
                  <div style={{ fontWeight: danger ? typography.weight.bold : typography.weight.medium }}>{t(`accountCard.actions.${key}.label`)}</div>
                  <div style={{ fontSize: typography.size.caption, opacity: danger ? 0.7 : 0.5 }}>
                    {sending ? t('accountCard.actions.signOut.sendingDetail', { count: signOutSending }) : t(`accountCard.actions.${key}.description`)}
                  </div>
                </div>
                {sending ? <Spinner size={16} color={ink} /> : <Icon name="chevron-right" size={16} color={ink} />}
              </div>
            </PressableCard>
          );
        })}
      </div>
    </div>
  );
}
