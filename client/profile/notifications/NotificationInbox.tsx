import { useNavigate } from 'react-router';
import { useTranslation } from 'react-i18next';
import {
  selectActiveProfile,
  useLearningProfiles,
  useMarkNotificationsReadMutation,
  useNotifications,
  useSwitchLearningProfileMutation,
  type AppNotification,
  type AppNotificationList,
} from '@/api/account';
import { apiClient, isUnconfirmedWrite, UnconfirmedWriteError } from '@/api/core';
import { useStartPracticeSessionMutation } from '@/api/practice';
import { useErrorText } from '@/components';
import { EngravedWell, Icon, typography, useTheme, useThemeLayout, withAlpha } from '@/design';
import { CenteredSpinner, DangerLine } from '../parts';
import { CATEGORY_LOOK, inboxRelativeTime, notificationCategory, notificationDestination, notificationText } from './notificationRows';

const PRACTICES_ROUTE = '/(protected)/practices';

/** Whether the list shows the marked rows read (an empty mark is every row); a row no longer listed counts as read. */
function markedRowsRead(list: AppNotificationList | undefined, marked: readonly string[]): boolean {
  if (!list) return false;
  if (marked.length === 0) return list.unreadCount === 0;
  return marked.every((id) => {
    const note = list.notifications.find((candidate) => candidate.id === id);
    return note === undefined || note.readAt !== null;
  });
}

/** The failure to tell for a mark read back as not done: what kept its outcome open, not that it was open. */
function failureBehind(error: unknown): unknown {
  return error instanceof UnconfirmedWriteError ? error.cause : error;
}

export function NotificationInbox({ onNavigate }: { onNavigate: () => void }) {
  const { t } = useTranslation('profile');
  const theme = useTheme();
  const navigate = useNavigate();
  const { isTablet } = useThemeLayout();
  const notifications = useNotifications();
  const markRead = useMarkNotificationsReadMutation();
  const profiles = useLearningProfiles();
  const switchProfile = useSwitchLearningProfileMutation();
  const startSession = useStartPracticeSessionMutation(apiClient);
  const errorText = useErrorText();
  const unread = notifications.data?.unreadCount ?? 0;
  // A mark that may or may not have landed is told until the list has been read again since it was sent.
  const markUnconfirmed = markRead.isError && isUnconfirmedWrite(markRead.error) && notifications.dataUpdatedAt < markRead.submittedAt;
  // Otherwise a failed mark is told for what it was, unless the list shows its rows read after all.
  const markShown = markedRowsRead(notifications.data, markRead.variables ?? []);
  const markFailure = markRead.isError && !markUnconfirmed && !markShown ? failureBehind(markRead.error) : null;

  const open = async (note: AppNotification) => {
    if (note.readAt === null) markRead.mutate([note.id]);
    const destination = notificationDestination(note, isTablet);
    if (!destination) return;
    onNavigate();
    if (destination.kind === 'route') {
      void navigate(destination.route);
      return;
    }
    // Practice starts in the notification's profile; when the switch or the start fails, the
    // practices tab is where the learner begins.
    try {
      const profile = profiles.data?.find((candidate) => candidate.id === note.payload?.profileId);
      if (profile && profile.id !== selectActiveProfile(profiles.data)?.id) await switchProfile.mutateAsync(profile.targetLanguage);
      const session = await startSession.mutateAsync();
      void navigate(`/practice/${encodeURIComponent(session.id)}`);
    } catch {
      void navigate(PRACTICES_ROUTE);
    }
  };

  let content;
  if (notifications.isPending) content = <CenteredSpinner />;
  else if (notifications.isError)
    content = (
      <div style={{ textAlign: 'center', padding: 32, color: theme.colors.ink }}>
        <Icon name="triangle-exclamation" color={theme.colors.danger} />
        <div style={{ marginTop: 8 }}>{t('notificationCard.loadFailed')}</div>
      </div>
    );
  else if ((notifications.data?.notifications ?? []).length === 0)
    content = (
      <div style={{ textAlign: 'center', padding: 32, color: theme.colors.ink, opacity: 0.6 }}>
        <Icon name="bell-slash" size={22} />
        <div style={{ marginTop: 8 }}>{t('notificationCard.noNotifications')}</div>
      </div>
    );
  else
    content = (
      <div style={{ display: 'flex', flexDirection: 'column', gap: 12 }}>
        {(notifications.data?.notifications ?? []).map((note) => {
          const look = CATEGORY_LOOK[notificationCategory(note.type)];
          const accent = theme.accentAt(look.accent).fill;
          const text = notificationText(note, t);
          const isUnread = note.readAt === null;
          const destination = notificationDestination(note, isTablet);
          return (
            <button
              type="button"
              key={note.id}
              data-testid="notification-row"
              data-unread={isUnread}
              disabled={!isUnread && !destination}
              onClick={() => void open(note)}
              style={{
                display: 'flex',
                gap: 12,
                textAlign: 'left',
                padding: 12,
                borderRadius: 16,
                fontFamily: theme.fonts.base,
                color: theme.colors.ink,
                cursor: 'pointer',
                ...(isUnread ? theme.cardSurface(5) : { background: 'none', border: `0.5px solid ${theme.colors.inkFaint}` }),
              }}
            >
              <EngravedWell size={34} radius={10} fill={withAlpha(accent, 0x22 / 255)} strokeColor={withAlpha(accent, 0x44 / 255)}>
                <Icon name={look.icon} size={15} color={accent} />
              </EngravedWell>
              <span style={{ flex: 1, minWidth: 0 }}>
                <span style={{ display: 'flex', gap: 8, alignItems: 'baseline' }}>
                  <span style={{ flex: 1, minWidth: 0, overflow: 'hidden', textOverflow: 'ellipsis', whiteSpace: 'nowrap', fontWeight: isUnread ? typography.weight.bold : typography.weight.regular, opacity: isUnread ? 1 : 0.5 }}>
                    {text.title}
                  </span>
                  <span data-testid="notification-time" style={{ fontSize: typography.size.micro, opacity: 0.5, whiteSpace: 'nowrap' }}>
                    {inboxRelativeTime(note.createdAt, t)}
                  </span>
                  {isUnread && <span aria-hidden style={{ width: 6, height: 6, borderRadius: 3, backgroundColor: theme.colors.ink }} />}
                </span>
                <span style={{ display: '-webkit-box', WebkitLineClamp: 2, WebkitBoxOrient: 'vertical', overflow: 'hidden', fontSize: typography.size.caption, opacity: isUnread ? 0.55 : 0.3, marginTop: 4 }}>
                  {text.body}
                </span>
                {text.footer && <span style={{ display: 'block', fontSize: typography.size.micro, opacity: 0.4, marginTop: 4, whiteSpace: 'nowrap', overflow: 'hidden', textOverflow: 'ellipsis' }}>{text.footer}</span>}
              </span>
            </button>
          );
        })}
      </div>
    );

  return (
    <div data-testid="notification-inbox" style={{ paddingTop: 80, paddingBottom: 80 }}>
      <div style={{ padding: '0 16px 40px' }}>
        {unread > 0 && (
          <div style={{ display: 'flex', justifyContent: 'flex-end', marginBottom: 12 }}>
            <button
              type="button"
              disabled={markRead.isPending}
              onClick={() => markRead.mutate([])}
              style={{ display: 'flex', alignItems: 'center', gap: 6, background: 'none', border: 'none', cursor: 'pointer', fontFamily: theme.fonts.base, color: theme.colors.ink, opacity: 0.4 }}
            >
              <Icon name="check-double" size={14} />
              {t('notificationCard.markAllRead')}
            </button>
          </div>
        )}
        {markUnconfirmed && (
          <div style={{ marginBottom: 12 }}>
            <DangerLine testId="mark-read-unconfirmed">{t('unconfirmed', { ns: 'errors' })}</DangerLine>
          </div>
        )}
        {markFailure !== null && (
          <div style={{ marginBottom: 12 }}>
            <DangerLine testId="mark-read-failed">{errorText(markFailure)}</DangerLine>
          </div>
        )}
        {content}
      </div>
    </div>
  );
}
