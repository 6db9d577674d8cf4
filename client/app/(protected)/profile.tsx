import { PlaceholderScreen } from '@/shell';

export default function ProtectedProfileRoute() {
  return <PlaceholderScreen route="(protected)/profile" />;
}
