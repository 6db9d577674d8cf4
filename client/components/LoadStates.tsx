// The states a screen shows before or instead of its item: a load under way (drawn from the
// first frame, so nothing looks empty meanwhile), an item the service says does not exist and
// one this version cannot show, each with a way back.
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { EmptyState, Spinner } from '@/design';

export function LoadingState() {
  return (
    <div data-testid="load-pending" aria-busy="true" style={{ flex: 1, display: 'flex', alignItems: 'center', justifyContent: 'center', padding: 40, minHeight: 120 }}>
      <Spinner size={24} />
    </div>
  );
}

export interface NotFoundStateProps {
  message: string;
  /** Where Back leads: a deep link may have no page before it. */
  backTo: string;
}

function StateWithBack({ testId, icon, message, backTo }: NotFoundStateProps & { testId: string; icon: string }) {
  const { t } = useTranslation('common');
  const navigate = useNavigate();
  return (
    <div data-testid={testId} style={{ flex: 1, display: 'flex', minHeight: 200 }}>
      <EmptyState icon={icon} message={message} actionLabel={t('back')} onPressAction={() => void navigate(backTo)} />
    </div>
  );
}

export function NotFoundState(props: NotFoundStateProps) {
  return <StateWithBack testId="load-not-found" icon="magnifying-glass" {...props} />;
}

/** An item the service holds in a form a newer version shows (a status this one does not know). */
export function UnsupportedState(props: NotFoundStateProps) {
  return <StateWithBack testId="load-unsupported" icon="circle-question" {...props} />;
}
