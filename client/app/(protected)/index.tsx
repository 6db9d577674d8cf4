import { PlaceholderScreen } from '@/shell/PlaceholderScreen';

export default function ProtectedIndexRoute() {
  return <PlaceholderScreen route="(protected)/index" />;
}
